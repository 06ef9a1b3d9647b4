#include "app/KeptCopiesDialog.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "session/LevelNumbers.h"

namespace LevelEditor {

namespace {

// %1: the level file's name.
const QString kCaption = QStringLiteral("Отложенные правки и прежние %1, новые сверху");
const QString kKeys = QStringLiteral(
    "↑ ↓ — выбрать, Return — вернуть в редактор как несохранённые правки, "
    "Escape — закрыть");
constexpr int kLevelsColumn = 2;
const QStringList kColumns{QStringLiteral("Когда"), QStringLiteral("Что"),
                           QStringLiteral("Отличаются уровни"), QStringLiteral("Файл")};

QString KindOf(const KeptCopy& copy, const QString& levelFile) {
    return copy.kind == KeptCopy::Kind::SetAside
               ? QStringLiteral("отложенные правки")
               : QStringLiteral("%1 до сохранения").arg(levelFile);
}

QString DifferenceOf(const KeptCopy& copy) {
    if (!copy.problem.isEmpty()) {
        return QStringLiteral("не вернуть: %1").arg(copy.problem);
    }
    return copy.differingLevels.empty() ? QStringLiteral("никакие")
                                        : LevelNumbers(copy.differingLevels);
}

}  // namespace

KeptCopiesDialog::KeptCopiesDialog(const std::vector<KeptCopy>& copies, const QString& levelFile,
                                   QWidget* parent)
    : QDialog(parent), list_(new QTreeWidget(this)) {
    // Titled as the editor's message boxes are.
    setWindowTitle(QGuiApplication::applicationDisplayName());
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* caption = new QLabel(kCaption.arg(levelFile), this);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    layout->addWidget(caption);
    layout->addWidget(new QLabel(kKeys, this));

    list_->setHeaderLabels(kColumns);
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setAllColumnsShowFocus(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    for (const KeptCopy& copy : copies) {
        auto* item = new QTreeWidgetItem(
            list_, {copy.written.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")),
                    KindOf(copy, levelFile), DifferenceOf(copy), KeptCopyName(copy)});
        item->setToolTip(kLevelsColumn, item->text(kLevelsColumn));
        if (!copy.problem.isEmpty()) {
            item->setFlags(item->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable));
        }
    }
    for (int column = 0; column < list_->columnCount(); ++column) {
        list_->resizeColumnToContents(column);
    }
    // A file of many designed levels differs in many: the column keeps to a width that leaves
    // the file in view, and a row's tool tip shows them all.
    list_->setColumnWidth(kLevelsColumn, std::min(list_->columnWidth(kLevelsColumn), 320));
    layout->addWidget(list_);

    // The buttons are for the mouse: the keys stay with the list, and Return is the list's.
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* bringBack = new QPushButton(QStringLiteral("Вернуть"), this);
    auto* close = new QPushButton(QStringLiteral("Закрыть"), this);
    for (QPushButton* button : {bringBack, close}) {
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    connect(bringBack, &QPushButton::clicked, this, [this] { Pick(list_->currentItem()); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // Return on a row, or a double click.
    connect(list_, &QTreeWidget::itemActivated, this, &KeptCopiesDialog::Pick);

    // The newest copy that can be brought back is chosen to begin with.
    for (int row = 0; row < list_->topLevelItemCount(); ++row) {
        if (list_->topLevelItem(row)->flags().testFlag(Qt::ItemIsEnabled)) {
            list_->setCurrentItem(list_->topLevelItem(row));
            break;
        }
    }
    list_->setFocus();
    resize(list_->header()->length() + 60, 360);
}

void KeptCopiesDialog::Pick(QTreeWidgetItem* item) {
    // A double click activates even a row that cannot be chosen.
    if (item == nullptr || !item->flags().testFlag(Qt::ItemIsEnabled)) {
        return;
    }
    picked_ = static_cast<std::size_t>(list_->indexOfTopLevelItem(item));
    accept();
}

std::optional<std::size_t> PickKeptCopy(const std::vector<KeptCopy>& copies,
                                        const QString& levelFile, QWidget* parent) {
    KeptCopiesDialog dialog(copies, levelFile, parent);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.exec();
    return dialog.Picked();
}

}  // namespace LevelEditor
