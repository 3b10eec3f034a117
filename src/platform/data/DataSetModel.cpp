#include "DataSetModel.h"

#include "platform/ui/Seams.h"

#include <QComboBox>
#include <QFont>
#include <QHeaderView>
#include <QLocale>
#include <QTableView>

#include <algorithm>

namespace data {

GridColumn GridColumn::asCheckBox(const QString &checked, const QString &unchecked) const
{
    GridColumn c = *this;
    c.checkBox = true;
    c.checkedValue = checked;
    c.uncheckedValue = unchecked;
    return c;
}

GridColumn GridColumn::withPickList(const QStringList &items, int rows) const
{
    GridColumn c = *this;
    c.pickList = items;
    c.pickListRows = rows;
    return c;
}

GridColumn GridColumn::withTitleStyle(bool bold, bool underline, const QColor &color, Qt::Alignment align) const
{
    GridColumn c = *this;
    c.titleBold = bold;
    c.titleUnderline = underline;
    c.titleColor = color;
    c.titleAlignment = align;
    return c;
}

namespace {

bool isNumeric(FieldType type)
{
    switch (type) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::BigInt:
    case FieldType::Decimal:
    case FieldType::Float: return true;
    default: return false;
    }
}

// Width in characters of a column nobody gave a width.
// The widest code a column with a width of its own grows to, in characters.
constexpr int kCodeChars = 24;

int naturalWidth(const FieldDef &def)
{
    if (def.displayWidth > 0)
        return def.displayWidth;
    switch (def.type) {
    case FieldType::String: return def.size > 0 ? qMin(def.size, 60) : 20;
    case FieldType::Memo: return 40;
    case FieldType::Timestamp: return 19;
    default: return 10;
    }
}

bool isTicked(const GridColumn &c, const fb::Value &v)
{
    return !v.isNull() && v.toString().compare(c.checkedValue, Qt::CaseInsensitive) == 0;
}

} // namespace

DataSetModel::DataSetModel(DataSet &dataSet, QObject *parent)
    : QAbstractTableModel(parent), m_ds(dataSet)
{
    connectDataSet();
    refreshColumns();
}

void DataSetModel::connectDataSet()
{
    connect(&m_ds, &DataSet::aboutToReset, this, [this] { beginResetModel(); });
    connect(&m_ds, &DataSet::resetDone, this, [this] {
        refreshColumns();
        endResetModel();
        applyColumnWidths();
    });
    connect(&m_ds, &DataSet::rowAboutToBeInserted, this, [this](int row) { beginInsertRows({}, row, row); });
    connect(&m_ds, &DataSet::rowInserted, this, [this] { endInsertRows(); });
    connect(&m_ds, &DataSet::rowAboutToBeRemoved, this, [this](int row) { beginRemoveRows({}, row, row); });
    connect(&m_ds, &DataSet::rowRemoved, this, [this] { endRemoveRows(); });
    connect(&m_ds, &DataSet::rowChanged, this, [this](int row) {
        if (row >= 0 && row < rowCount() && columnCount() > 0)
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
    connect(&m_ds, &DataSet::currentRowChanged, this, [this](int row) { cursorMoved(row); });
    connect(&m_ds, &DataSet::controlsEnabled, this, [this] { cursorMoved(m_ds.currentRow()); });
}

void DataSetModel::setColumns(std::vector<GridColumn> columns)
{
    beginResetModel();
    m_requested = std::move(columns);
    refreshColumns();
    endResetModel();
    applyColumnWidths();
    cursorMoved(m_ds.currentRow());
}

// Field positions are looked up again whenever the data set's fields may
// have changed (a reopen with other command text, a packet loaded).
void DataSetModel::refreshColumns()
{
    m_columns = m_requested;
    if (m_columns.empty())
        for (const FieldDef &def : m_ds.fieldDefs())
            m_columns.emplace_back(def.name);
    m_fieldIndexes.clear();
    for (const GridColumn &c : m_columns)
        m_fieldIndexes.push_back(m_ds.fieldIndex(c.field));
}

int DataSetModel::fieldIndex(int column) const
{
    return column >= 0 && column < int(m_fieldIndexes.size()) ? m_fieldIndexes[std::size_t(column)] : -1;
}

const GridColumn *DataSetModel::column(int column) const
{
    return column >= 0 && column < columnCount() ? &m_columns[std::size_t(column)] : nullptr;
}

void DataSetModel::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
}

void DataSetModel::setCellStyler(CellStyler styler)
{
    m_styler = std::move(styler);
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

CellStyle DataSetModel::cellStyle(int row, int column, bool selected) const
{
    return m_styler ? m_styler(row, column, selected) : CellStyle{};
}

void DataSetModel::setErrorHandler(std::function<void(const QString &)> handler)
{
    m_onError = std::move(handler);
}

// With no handler of the window's, the user still hears of it, in a plain box.
void DataSetModel::report(const QString &message) const
{
    if (m_onError)
        m_onError(message);
    else
        ui::messageBox(QStringLiteral("Erro"), message, ui::Icon::Error);
}

// A post the data set refused is told once: by the data set's post-error
// handler when it has one, else as any other refused edit.
void DataSetModel::reportFailedPost(const std::exception &e) const
{
    if (!m_ds.hasPostErrorHandler())
        report(QString::fromUtf8(e.what()));
}

int DataSetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_ds.active() ? 0 : m_ds.rowCount();
}

int DataSetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QString DataSetModel::displayText(int field, const fb::Value &value) const
{
    const FieldDef &def = m_ds.fieldDef(field);
    if (value.isNull())
        return {};
    switch (def.type) {
    case FieldType::Decimal: return value.toDecimal(def.scale).toString(QLocale().decimalPoint().at(0));
    case FieldType::Float: {
        // Without thousands separators, so the text reads back as the number.
        QLocale locale;
        locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
        return locale.toString(value.toDouble(), 'g', 15);
    }
    case FieldType::Blob: return QStringLiteral("(BLOB)");
    default: return value.toString();
    }
}

QVariant DataSetModel::data(const QModelIndex &index, int role) const
{
    const int field = fieldIndex(index.column());
    if (!index.isValid() || field < 0 || index.row() >= rowCount())
        return {};
    const GridColumn &c = m_columns[std::size_t(index.column())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return c.checkBox ? QVariant() : QVariant(displayText(field, m_ds.value(index.row(), field)));
    case Qt::CheckStateRole:
        if (!c.checkBox)
            return {};
        return isTicked(c, m_ds.value(index.row(), field)) ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        if (c.alignment)
            return QVariant::fromValue(c.alignment);
        return QVariant::fromValue(Qt::AlignVCenter
                                   | (isNumeric(m_ds.fieldDef(field).type) ? Qt::AlignRight : Qt::AlignLeft));
    case Qt::BackgroundRole: {
        const QBrush b = cellStyle(index.row(), index.column(), false).background;
        return b.style() == Qt::NoBrush ? QVariant() : QVariant(b);
    }
    case Qt::ForegroundRole: {
        const QBrush b = cellStyle(index.row(), index.column(), false).foreground;
        return b.style() == Qt::NoBrush ? QVariant() : QVariant(b);
    }
    case Qt::FontRole:
        if (cellStyle(index.row(), index.column(), false).bold) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    default:
        return {};
    }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    const GridColumn &c = m_columns[std::size_t(section)];
    switch (role) {
    case Qt::DisplayRole: break;
    case Qt::FontRole: {
        if (!c.titleBold && !c.titleUnderline)
            return {};
        QFont f = m_view ? m_view->horizontalHeader()->font() : QFont();
        f.setBold(c.titleBold);
        f.setUnderline(c.titleUnderline);
        return f;
    }
    case Qt::ForegroundRole:
        return c.titleColor.isValid() ? QVariant(QBrush(c.titleColor)) : QVariant();
    case Qt::TextAlignmentRole:
        return c.titleAlignment ? QVariant::fromValue(c.titleAlignment | Qt::AlignVCenter) : QVariant();
    default:
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    if (!c.title.isEmpty())
        return c.title;
    const int field = fieldIndex(section);
    return field >= 0 ? m_ds.fieldDef(field).label() : c.field;
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex &index) const
{
    const int field = fieldIndex(index.column());
    if (!index.isValid() || field < 0)
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const GridColumn &c = m_columns[std::size_t(index.column())];
    const FieldDef &def = m_ds.fieldDef(field);
    if (m_readOnly || c.readOnly || def.calculated || def.type == FieldType::Blob)
        return f;
    return f | (c.checkBox ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable);
}

bool DataSetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.row() >= rowCount())
        return false;
    const Qt::ItemFlags f = flags(index);
    const GridColumn &c = m_columns[std::size_t(index.column())];
    if (role == Qt::CheckStateRole && (f & Qt::ItemIsUserCheckable)) {
        const bool tick = value.toInt() == Qt::Checked;
        return writeCell(index.row(), fieldIndex(index.column()), tick ? c.checkedValue : c.uncheckedValue);
    }
    if (role == Qt::EditRole && (f & Qt::ItemIsEditable)) {
        // A cleared cell is a null field, as clearing a data-aware control makes it.
        QString text = value.toString();
        const FieldDef &def = m_ds.fieldDef(fieldIndex(index.column()));
        if (!c.pickList.isEmpty() && def.type == FieldType::String && def.size > 0)
            text.truncate(def.size);
        return writeCell(index.row(), fieldIndex(index.column()), text.isEmpty() ? fb::Value() : fb::Value(text));
    }
    return false;
}

// A cell edit is one edit-set-post of the data set's row. When the post is
// refused the row stays in edit state with the value typed, so nothing is
// lost, the user is told why, and the edit counts as not stored.
bool DataSetModel::writeCell(int row, int field, const fb::Value &value)
{
    try {
        // A view commits its editor also when nothing was changed; that must
        // not turn the row into a pending change.
        if (m_ds.fieldDef(field).coerce(value) == m_ds.value(row, field))
            return true;
        if (m_ds.currentRow() != row)
            m_ds.setCurrentRow(row);
        if (!m_ds.isEditing())
            m_ds.edit();
        m_ds.field(field).setValue(value);
    } catch (const std::exception &e) {
        report(QString::fromUtf8(e.what()));
        return false;
    }
    try {
        m_ds.post();
    } catch (const std::exception &e) {
        reportFailedPost(e);
        return false;
    }
    return true;
}

void DataSetModel::attachView(QTableView *view)
{
    m_view = view;
    view->setModel(this);
    view->setItemDelegate(new DataSetGridDelegate(view));
    view->horizontalHeader()->setSectionsClickable(true);
    connect(view->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        emit titleClicked(column, column < columnCount() ? m_columns[std::size_t(column)].field : QString());
    });
    connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { viewRowChanged(current.row()); });
    connect(this, &QAbstractItemModel::modelReset, view, [this] { cursorMoved(m_ds.currentRow()); });
    applyColumnWidths();
    cursorMoved(m_ds.currentRow());
}

int DataSetModel::pixelWidth(const GridColumn &column, int field) const
{
    if (column.unit == GridColumn::Unit::Pixels && column.width > 0)
        return column.width;
    const int chars = column.width > 0 ? column.width : field >= 0 ? naturalWidth(m_ds.fieldDef(field)) : 10;
    return chars * m_view->fontMetrics().averageCharWidth() + 8;
}

// A column is never narrower than its title, nor than what its rows hold: a
// column without a width of its own takes what its title and rows need, up
// to the field's natural width (that width while there are no rows to
// measure); a width the window gives stays where both fit, and grows for its
// rows only as far as a code needs, so a long text never pushes the columns
// after it out of sight. The stretching column fills what the others leave.
void DataSetModel::applyColumnWidths()
{
    if (!m_view)
        return;
    QHeaderView *header = m_view->horizontalHeader();
    const bool measure = rowCount() > 0;
    const int codeWidth = kCodeChars * m_view->fontMetrics().averageCharWidth() + 8;
    for (int c = 0; c < columnCount(); ++c) {
        const GridColumn &column = m_columns[std::size_t(c)];
        const int field = fieldIndex(c);
        const int natural = pixelWidth(GridColumn(column.field), field);
        const int given = column.width > 0 ? pixelWidth(column, field) : 0;
        const int limit = given > 0 ? std::max(given, std::min(natural, codeWidth)) : natural;
        const int base = given > 0 ? given : measure ? 0 : natural;
        // The rows are measured (a thousand of them, through the delegate)
        // only where they may widen the column beyond its base.
        // Public in the base class only.
        const int content = measure && limit > base
                                ? std::min(static_cast<QAbstractItemView *>(m_view)->sizeHintForColumn(c), limit)
                                : 0;
        m_view->setColumnWidth(c, std::max({base, header->sectionSizeHint(c), content}));
        const bool stretch = !m_stretchField.isEmpty() && column.field.compare(m_stretchField, Qt::CaseInsensitive) == 0;
        header->setSectionResizeMode(c, stretch ? QHeaderView::Stretch : QHeaderView::Interactive);
    }
}

void DataSetModel::setStretchField(const QString &field)
{
    m_stretchField = field;
    applyColumnWidths();
}

// The view moved: the cursor follows. A move the data set refuses (the row
// left behind cannot be posted) is told and puts the view back on the
// cursor's row, which keeps what was typed.
void DataSetModel::viewRowChanged(int row)
{
    if (m_syncing || row < 0 || row == m_ds.currentRow() || m_ds.controlsDisabled())
        return;
    try {
        m_ds.setCurrentRow(row);
    } catch (const std::exception &e) {
        cursorMoved(m_ds.currentRow());
        reportFailedPost(e);
    }
}

// The cursor moved: the view's current row follows, keeping its column.
void DataSetModel::cursorMoved(int row)
{
    if (!m_view || m_syncing || !m_view->selectionModel() || m_ds.controlsDisabled())
        return;
    const QModelIndex current = m_view->currentIndex();
    if (row < 0 || row >= rowCount() || (current.isValid() && current.row() == row))
        return;
    m_syncing = true;
    m_view->setCurrentIndex(index(row, current.isValid() ? current.column() : 0));
    m_syncing = false;
}

QWidget *DataSetGridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                          const QModelIndex &index) const
{
    const auto *model = qobject_cast<const DataSetModel *>(index.model());
    const GridColumn *c = model ? model->column(index.column()) : nullptr;
    if (!c || c->pickList.isEmpty())
        return QStyledItemDelegate::createEditor(parent, option, index);
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QStringLiteral("listaColuna"));
    combo->addItems(c->pickList);
    combo->setMaxVisibleItems(c->pickListRows);
    return combo;
}

void DataSetGridDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *combo = qobject_cast<QComboBox *>(editor);
    if (!combo) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    // The stored text may be an item cut to the field's width.
    const QString atual = index.data(Qt::EditRole).toString();
    int escolhido = -1;
    for (int i = 0; i < combo->count() && escolhido < 0 && !atual.isEmpty(); ++i)
        if (combo->itemText(i).startsWith(atual))
            escolhido = i;
    combo->setCurrentIndex(escolhido);
}

void DataSetGridDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *combo = qobject_cast<QComboBox *>(editor);
    if (!combo) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    if (combo->currentIndex() >= 0)
        model->setData(index, combo->currentText(), Qt::EditRole);
}

void DataSetGridDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const auto *model = qobject_cast<const DataSetModel *>(index.model());
    if (!model || !(option->state & (QStyle::State_Selected | QStyle::State_HasFocus)))
        return;
    const CellStyle style = model->cellStyle(index.row(), index.column(), true);
    if (style.background.style() != Qt::NoBrush) {
        option->backgroundBrush = style.background;
        option->state &= ~QStyle::State_Selected; // or the style paints its highlight over it
    }
    if (style.foreground.style() != Qt::NoBrush) {
        option->palette.setBrush(QPalette::Text, style.foreground);
        option->palette.setBrush(QPalette::HighlightedText, style.foreground);
    }
    option->font.setBold(style.bold);
}

} // namespace data
