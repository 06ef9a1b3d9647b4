#pragma once

#include <QAbstractSpinBox>

namespace LevelEditor {

// A spin edit that behaves like the sample spin edit the editor was designed around, which
// differs from QSpinBox in ways the editor relies on:
//  1. SetValue shows the value limited to MinValue..MaxValue (no limiting when the two are
//     equal) and emits OnChange at once, before returning, only if the shown text changed.
//  2. Value converts the shown text without limiting; a text that is no integer is first
//     replaced by MinValue (emitting OnChange) and MinValue is returned.
//  3. Typing emits OnChange at every change of the text, and any integer may be typed; the
//     arrows and the Up/Down keys step by one through rule 1 (and so do Qt's other ways of
//     stepping, with Ctrl, Page Up/Down or the wheel, which would step by ten); leaving the
//     field applies rule 1 again when the text lies outside the limits.
class TCSpinEdit : public QAbstractSpinBox {
    Q_OBJECT

public:
    explicit TCSpinEdit(QWidget* parent = nullptr);

    int MinValue() const { return minValue_; }
    int MaxValue() const { return maxValue_; }
    void SetMinValue(int value);
    void SetMaxValue(int value);

    int Value();
    void SetValue(int value);

    void stepBy(int steps) override;

signals:
    void OnChange();

protected:
    StepEnabled stepEnabled() const override;
    QValidator::State validate(QString& input, int& pos) const override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // The value limited to MinValue..MaxValue, or unchanged when the two limits are equal.
    qint64 Limited(qint64 value) const;
    void ShowText(const QString& text);

    int minValue_ = 0;
    int maxValue_ = 100;
};

}  // namespace LevelEditor
