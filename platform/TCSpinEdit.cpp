#include "platform/TCSpinEdit.h"

#include <QLineEdit>
#include <limits>
#include <optional>

namespace LevelEditor {

namespace {

// The integer a text spells in decimal, with an optional sign and nothing else around it.
std::optional<int> ParseInteger(const QString& text) {
    if (text.trimmed() != text) {
        return std::nullopt;
    }
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok) {
        return std::nullopt;
    }
    return value;
}

// A text the user may still be typing towards an integer: empty, or a sign alone.
bool IsStartOfInteger(const QString& text) {
    return text.isEmpty() || text == QLatin1String("-") || text == QLatin1String("+");
}

int ToInt(qint64 value) {
    constexpr qint64 lowest = std::numeric_limits<int>::min();
    constexpr qint64 highest = std::numeric_limits<int>::max();
    return static_cast<int>(value < lowest ? lowest : (value > highest ? highest : value));
}

}  // namespace

TCSpinEdit::TCSpinEdit(QWidget* parent) : QAbstractSpinBox(parent) {
    // The base class keeps no value of its own here; without keyboard tracking it leaves the
    // text alone and only the line edit's own change signal drives OnChange.
    setKeyboardTracking(false);
    lineEdit()->setText(QString::number(minValue_));
    connect(lineEdit(), &QLineEdit::textChanged, this, &TCSpinEdit::OnChange);
}

void TCSpinEdit::SetMinValue(int value) {
    minValue_ = value;
}

void TCSpinEdit::SetMaxValue(int value) {
    maxValue_ = value;
}

qint64 TCSpinEdit::Limited(qint64 value) const {
    if (minValue_ == maxValue_) {
        return value;
    }
    if (value < minValue_) {
        return minValue_;
    }
    if (value > maxValue_) {
        return maxValue_;
    }
    return value;
}

void TCSpinEdit::ShowText(const QString& text) {
    // QLineEdit emits textChanged only when the text really differs, which is what makes
    // setting the value it already shows silent.
    if (lineEdit()->text() != text) {
        lineEdit()->setText(text);
    }
}

int TCSpinEdit::Value() {
    if (const std::optional<int> value = ParseInteger(lineEdit()->text())) {
        return *value;
    }
    ShowText(QString::number(minValue_));
    return minValue_;
}

void TCSpinEdit::SetValue(int value) {
    ShowText(QString::number(Limited(value)));
}

void TCSpinEdit::stepBy(int steps) {
    // Qt steps by ten for Page Up and Page Down, and for its keys and the wheel with Ctrl held;
    // every step here is one.
    const int step = steps > 0 ? 1 : (steps < 0 ? -1 : 0);
    // Computed wide so that stepping at the ends of int cannot overflow.
    const qint64 stepped = static_cast<qint64>(Value()) + step;
    ShowText(QString::number(ToInt(Limited(stepped))));
}

QAbstractSpinBox::StepEnabled TCSpinEdit::stepEnabled() const {
    if (isReadOnly()) {
        return StepNone;
    }
    // Both arrows always work; at a limit the step is simply limited back.
    return StepUpEnabled | StepDownEnabled;
}

QValidator::State TCSpinEdit::validate(QString& input, int& /*pos*/) const {
    // Any integer is accepted, even outside the limits: the editor relies on reading a typed
    // value as it is and limiting it later.
    if (ParseInteger(input)) {
        return QValidator::Acceptable;
    }
    return IsStartOfInteger(input) ? QValidator::Intermediate : QValidator::Invalid;
}

void TCSpinEdit::focusOutEvent(QFocusEvent* event) {
    const int value = Value();
    if (Limited(value) != value) {
        SetValue(value);
    }
    QAbstractSpinBox::focusOutEvent(event);
}

}  // namespace LevelEditor
