#include "session/PlaceRequest.h"

#include <QRegularExpression>
#include <QStringList>

#include "level/GameRules.h"

namespace LevelEditor {

namespace {

const QString kHowToAsk =
    QStringLiteral(
        "нужен уровень (1–%1), столбец и строка, или одно из них: «57», «20 31», «57 20 31»")
        .arg(kLevelCount);

// The most characters of what was typed that a refusal quotes: more would push the rest of the
// status line out of sight.
constexpr qsizetype kMostTypedShown = 40;

bool HidesOrReorders(char32_t c) {
    switch (QChar::category(c)) {
        case QChar::Other_Control:        // a line break, ESC, the terminal's C1 codes
        case QChar::Other_Format:         // the overrides, isolates and marks of text direction,
                                          // the zero-width characters
        case QChar::Other_Surrogate:      // half a character
        case QChar::Separator_Line:       // U+2028
        case QChar::Separator_Paragraph:  // U+2029
            return true;
        default:
            return false;
    }
}

// What the designer typed, as a refusal quotes it: every character that would hide itself or
// turn the rest of the status line around (a right-to-left override reverses all after it) is
// shown as its escape ("\u202e"), and text longer than kMostTypedShown characters is cut there
// and ends in "...".
QString ShownTyped(const QString& text) {
    const QList<uint> characters = text.toUcs4();
    QString shown;
    for (qsizetype i = 0; i < characters.size() && i < kMostTypedShown; ++i) {
        const auto c = static_cast<char32_t>(characters[i]);
        if (HidesOrReorders(c)) {
            shown += c > 0xFFFF
                         ? QStringLiteral("\\U%1").arg(static_cast<uint>(c), 8, 16, QChar('0'))
                         : QStringLiteral("\\u%1").arg(static_cast<uint>(c), 4, 16, QChar('0'));
        } else {
            shown += QString::fromUcs4(&c, 1);
        }
    }
    return characters.size() > kMostTypedShown ? shown + QStringLiteral("...") : shown;
}

ParsedPlace Refused(const QString& why) {
    return {std::nullopt, why};
}

std::optional<QString> OutOfReach(const PlaceRequest& place) {
    if (place.level && (*place.level < 1 || *place.level > kLevelCount)) {
        return QStringLiteral("Уровня %1 нет: уровни идут с 1 по %2")
            .arg(*place.level)
            .arg(kLevelCount);
    }
    if (place.column && (*place.column < kCursorMinX || *place.column > kCursorMaxX)) {
        return QStringLiteral("Столбец %1 курсору не достать: столбцы с %2 по %3")
            .arg(*place.column)
            .arg(kCursorMinX)
            .arg(kCursorMaxX);
    }
    if (place.row && (*place.row < kCursorMinY || *place.row > kCursorMaxY)) {
        return QStringLiteral("Строку %1 курсору не достать: строки с %2 по %3")
            .arg(*place.row)
            .arg(kCursorMinY)
            .arg(kCursorMaxY);
    }
    return std::nullopt;
}

}  // namespace

ParsedPlace ParsePlace(const QString& text) {
    static const QRegularExpression kApart(QStringLiteral("[\\s,;]+"));
    const QStringList words = text.split(kApart, Qt::SkipEmptyParts);
    if (words.isEmpty()) {
        return {};
    }
    if (words.size() > 3) {
        return Refused(
            QStringLiteral("Не понял «%1»: %2").arg(ShownTyped(text.trimmed()), kHowToAsk));
    }
    std::vector<int> numbers;
    for (const QString& word : words) {
        bool isNumber = false;
        const int number = word.toInt(&isNumber);
        if (!isNumber) {
            return Refused(QStringLiteral("Не понял «%1»: %2").arg(ShownTyped(word), kHowToAsk));
        }
        numbers.push_back(number);
    }
    PlaceRequest place;
    if (numbers.size() != 2) {
        place.level = numbers.front();
    }
    if (numbers.size() >= 2) {
        place.column = numbers[numbers.size() - 2];
        place.row = numbers.back();
    }
    if (const std::optional<QString> why = OutOfReach(place)) {
        return Refused(*why);
    }
    return {place, {}};
}

QString GoToPlace(EditorState& state, const PlaceRequest& place) {
    state.selection = {};
    if (place.level) {
        state.currentLevel = *place.level - 1;
    }
    if (place.column && place.row) {
        state.cursorX = *place.column;
        state.cursorY = *place.row;
        return QStringLiteral("Курсор на уровне %1, столбец %2, строка %3")
            .arg(state.currentLevel + 1)
            .arg(state.cursorX)
            .arg(state.cursorY);
    }
    return QStringLiteral("Уровень %1").arg(state.currentLevel + 1);
}

}  // namespace LevelEditor
