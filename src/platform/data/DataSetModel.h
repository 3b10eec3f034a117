#pragma once

// A data set shown in a QTableView: columns with titles and widths, check-box
// and drop-down columns, title fonts and colours per column, cell colours
// chosen by the window, title clicks passed on to the window, and edits that
// go through the data set's edit and post.

#include "DataSet.h"

#include <QAbstractTableModel>
#include <QBrush>
#include <QColor>
#include <QStringList>
#include <QPointer>
#include <QStyledItemDelegate>

#include <exception>
#include <functional>
#include <vector>

class QTableView;

namespace data {

struct GridColumn
{
    enum class Unit { Characters, Pixels };

    QString field;
    QString title;            // empty: the field's display label
    int width = 0;            // 0: the field's display width (characters)
    Unit unit = Unit::Characters;
    bool readOnly = false;
    Qt::Alignment alignment;  // none: numbers right, everything else left
    // A check box bound to the field: ticked when the value is checkedValue;
    // clicking it writes checkedValue or uncheckedValue.
    bool checkBox = false;
    QString checkedValue;
    QString uncheckedValue;
    // A drop-down list of these items; choosing one stores its text, cut to
    // the field's width.
    QStringList pickList;
    int pickListRows = 10;      // rows the open list shows
    // The title's look; an invalid colour and no alignment keep the grid's own.
    bool titleBold = false;
    bool titleUnderline = false;
    QColor titleColor;
    Qt::Alignment titleAlignment;

    GridColumn() = default;
    GridColumn(QString field, QString title = {}, int width = 0, Unit unit = Unit::Characters)
        : field(std::move(field)), title(std::move(title)), width(width), unit(unit) {}

    GridColumn asReadOnly() const { GridColumn c = *this; c.readOnly = true; return c; }
    GridColumn asCheckBox(const QString &checked, const QString &unchecked) const;
    GridColumn aligned(Qt::Alignment a) const { GridColumn c = *this; c.alignment = a; return c; }
    GridColumn withPickList(const QStringList &items, int rows = 10) const;
    GridColumn withTitleStyle(bool bold, bool underline, const QColor &color = {},
                              Qt::Alignment align = {}) const;
};

// How the window wants one cell drawn. An empty brush keeps the grid's own.
struct CellStyle
{
    QBrush background;
    QBrush foreground;
    bool bold = false;
};

// (visible row, column, whether the cell is drawn selected or focused).
using CellStyler = std::function<CellStyle(int row, int column, bool selected)>;

class DataSetModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit DataSetModel(DataSet &dataSet, QObject *parent = nullptr);

    DataSet &dataSet() const { return m_ds; }

    // No columns: one column per field of the data set, in field order.
    void setColumns(std::vector<GridColumn> columns);
    const std::vector<GridColumn> &columns() const { return m_columns; }
    // The data set's field shown in the column; -1 when it has no such field.
    int fieldIndex(int column) const;
    const GridColumn *column(int column) const;

    // The column of this field fills the width the other columns leave in the
    // grid (a description between codes); empty: none.
    void setStretchField(const QString &field);

    // A grid where nothing can be typed (the pick lists).
    void setReadOnly(bool readOnly);

    void setCellStyler(CellStyler styler);
    CellStyle cellStyle(int row, int column, bool selected) const;

    // Receives the message of an edit the data set refused (a value that is
    // not of the field's type, a cursor that could not move), and of a failed
    // post when the data set has no post-error handler to tell it. Without a
    // handler the message goes to an "Erro" box through the ui seams.
    void setErrorHandler(std::function<void(const QString &message)> handler);

    // Shows the model in the view and keeps the two in step: column widths,
    // the data set's cursor follows the view's current row and back, title
    // clicks come out as titleClicked, and selected cells are drawn through
    // the cell styler.
    void attachView(QTableView *view);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

signals:
    // The user clicked a column title; the window decides what it means.
    void titleClicked(int column, const QString &field);

private:
    void connectDataSet();
    void refreshColumns();
    [[nodiscard]] bool writeCell(int row, int field, const fb::Value &value);
    void report(const QString &message) const;
    void reportFailedPost(const std::exception &e) const;
    void applyColumnWidths();
    void viewRowChanged(int row);
    void cursorMoved(int row);
    QString displayText(int field, const fb::Value &value) const;
    int pixelWidth(const GridColumn &column, int field) const;

    DataSet &m_ds;
    std::vector<GridColumn> m_requested;
    std::vector<GridColumn> m_columns;
    std::vector<int> m_fieldIndexes;
    bool m_readOnly = false;
    CellStyler m_styler;
    std::function<void(const QString &)> m_onError;
    QPointer<QTableView> m_view;
    bool m_syncing = false;
    QString m_stretchField;
};

// Draws a selected or focused cell with the colours the model's cell styler
// gives for it, so a window can mark a selected cell (in red, say) instead of
// the plain selection colour.
//
// A drop-down column is edited with a combo box of its items.
class DataSetGridDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};

} // namespace data
