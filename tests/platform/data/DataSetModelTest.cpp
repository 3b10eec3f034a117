/*
 * Exercises DataSetModel, the item model that shows a DataSet in a Qt grid. The RelationGrid
 * fixture loads three rows whose last one has a null required name, so any post of that row fails.
 * Edits come in through setData, a delegate or an attached QTableView, and the tests check the
 * data set's state, values and change count. They also check how refused posts and refused values
 * are told once, and how the model follows inserts, removals, resets and cursor moves. A separate
 * test covers a pick-list column whose choices are cut to the field's width.
 */
#include "platform/data/DataSetModel.h"
#include "platform/ui/RecordingSeams.h"

#include <QComboBox>
#include <QHeaderView>
#include <QTableView>

#include <gtest/gtest.h>

using namespace data;

namespace {

// A relation grid: export flag, court code, ficha (the key) and the revenue
// name, which is required so that a post can be refused.
class RelationGrid : public ::testing::Test
{
protected:
    // Positions of the grid columns in the order given to setColumns in SetUp.
    enum Column { Tce, Codigo, Ficha, Nome };

    void SetUp() override
    {
        // NOMRE is required and has no value in the last row, so every post of that row is
        // refused; its label becomes the column title.
        ds.setFieldDefs({FieldDef::text("EXP_TCE", 1), FieldDef::text("COD_TCE", 18),
                         FieldDef::integer("FICHA").asRequired().asKey(),
                         FieldDef::text("NOMRE", 60).asRequired().withLabel(QStringLiteral("NOME RECEITA"))});
        // Row 1 has a null COD_TCE and row 2 an empty one; row 2's null EXP_TCE must show as
        // unticked.
        ds.loadRows({{"S", "1721", qint64(10), "Receita A"},
                     {"N", fb::Value(), qint64(11), "Receita B"},
                     {fb::Value(), "", qint64(12), fb::Value()}});
        // Collects refused posts; one test sets it to null so that the model has to report them.
        ds.setPostErrorHandler([this](const QString &m) { postErrors << m; });
        // EXP_TCE stores "S" when ticked and "N" when unticked, FICHA cannot be edited in the
        // grid, and NOMRE gets its title from the field's label.
        model.setColumns({GridColumn("EXP_TCE", "TCE", 4).asCheckBox("S", "N"),
                          GridColumn("COD_TCE", "PLANO TCE [F2]", 18), GridColumn("FICHA", "FICHA", 10).asReadOnly(),
                          GridColumn("NOMRE")});
        // Collects what the model itself reports, such as a value a field refuses.
        model.setErrorHandler([this](const QString &m) { errors << m; });
    }

    QVariant cell(int row, int column, int role = Qt::DisplayRole) const { return model.index(row, column).data(role); }

    DataSet ds;
    // Declared after ds so that ds is constructed first; the model is built on it.
    DataSetModel model{ds};
    QStringList postErrors;
    QStringList errors;
};

TEST_F(RelationGrid, ShowsColumnsTitlesValuesAndCheckBoxes)
{
    ASSERT_EQ(model.rowCount(), 3);
    ASSERT_EQ(model.columnCount(), 4);
    QStringList titles;
    for (int c = 0; c < model.columnCount(); ++c)
        titles << model.headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titles, QStringList({"TCE", "PLANO TCE [F2]", "FICHA", "NOME RECEITA"}));

    EXPECT_EQ(cell(0, Codigo).toString(), QStringLiteral("1721"));
    EXPECT_EQ(cell(1, Ficha).toString(), QStringLiteral("11"));
    EXPECT_TRUE(cell(0, Tce).toString().isEmpty()) << "a check-box cell shows no text";
    EXPECT_EQ(cell(0, Tce, Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(cell(1, Tce, Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(cell(2, Tce, Qt::CheckStateRole).toInt(), Qt::Unchecked) << "null is not ticked";
    // Only check-box columns answer CheckStateRole; the others return an invalid QVariant.
    EXPECT_FALSE(cell(0, Codigo, Qt::CheckStateRole).isValid());

    EXPECT_TRUE(model.flags(model.index(0, Tce)) & Qt::ItemIsUserCheckable);
    // A check-box cell is toggled, not edited as text, so it is checkable but not editable.
    EXPECT_FALSE(model.flags(model.index(0, Tce)) & Qt::ItemIsEditable);
    EXPECT_TRUE(model.flags(model.index(0, Codigo)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.flags(model.index(0, Ficha)) & Qt::ItemIsEditable);
    // The integer key column is right-aligned.
    EXPECT_TRUE(cell(0, Ficha, Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);

    // Read-only on the whole model takes away both editing and ticking in every column.
    model.setReadOnly(true);
    EXPECT_FALSE(model.flags(model.index(0, Codigo)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.flags(model.index(0, Tce)) & Qt::ItemIsUserCheckable);
}

TEST_F(RelationGrid, AnEditThroughTheModelIsPostedToTheDataSet)
{
    // An editor committed unchanged leaves the row as it was.
    ASSERT_TRUE(model.setData(model.index(0, Codigo), QStringLiteral("1721")));
    // An empty string on a null COD_TCE also counts as unchanged, so neither commit logs a change.
    ASSERT_TRUE(model.setData(model.index(1, Codigo), QString()));
    EXPECT_EQ(ds.changeCount(), 0);

    // A real change is posted at once: the data set is back in Browse, the cursor is on the edited
    // row, and one change is logged.
    ASSERT_TRUE(model.setData(model.index(1, Codigo), QStringLiteral("10000016")));
    EXPECT_EQ(ds.state(), DataSetState::Browse);
    EXPECT_EQ(ds.currentRow(), 1);
    EXPECT_EQ(ds.value(1, ds.fieldIndex("COD_TCE")).toString(), QStringLiteral("10000016"));
    EXPECT_EQ(ds.rowStatus(1), RowStatus::Modified);
    EXPECT_EQ(ds.changeCount(), 1);

    // Clearing a cell makes the field null, as clearing a data-aware control does.
    ASSERT_TRUE(model.setData(model.index(0, Codigo), QString()));
    // The cleared field is null, not empty text, and neither handler has heard anything.
    EXPECT_TRUE(ds.value(0, ds.fieldIndex("COD_TCE")).isNull());
    EXPECT_TRUE(errors.isEmpty() && postErrors.isEmpty());
}

TEST_F(RelationGrid, TogglingTheCheckBoxWritesTheCheckedAndUncheckedValues)
{
    const int exp = ds.fieldIndex("EXP_TCE");
    // Ticking writes the column's checked value and unticking writes its unchecked value; each is
    // posted as a change of its own row, which gives two changes.
    ASSERT_TRUE(model.setData(model.index(1, Tce), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(ds.value(1, exp).toString(), QStringLiteral("S"));
    ASSERT_TRUE(model.setData(model.index(0, Tce), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_EQ(ds.value(0, exp).toString(), QStringLiteral("N"));
    EXPECT_EQ(cell(0, Tce, Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(ds.changeCount(), 2);
    // setData on a read-only column returns false, and the field keeps 10.
    EXPECT_FALSE(model.setData(model.index(0, Ficha), QStringLiteral("99"))) << "read-only column";
    EXPECT_EQ(ds.value(0, ds.fieldIndex("FICHA")).toInt(), 10);
}

TEST_F(RelationGrid, ARefusedPostKeepsWhatWasTypedAndARefusedValueIsReported)
{
    // Row 3 has no name, which is required: the post fails through the data
    // set's post-error handler, once, and the row stays in edit with the new code.
    EXPECT_FALSE(model.setData(model.index(2, Codigo), QStringLiteral("1000")));
    // The message is the data set's required-field text, delivered through its post-error handler.
    EXPECT_EQ(postErrors, QStringList({"Field 'NOMRE' must have a value"}));
    EXPECT_TRUE(errors.isEmpty()) << "told once";
    EXPECT_EQ(ds.state(), DataSetState::Edit);
    // The cell shows the edit buffer, so the typed code stays visible.
    EXPECT_EQ(cell(2, Codigo).toString(), QStringLiteral("1000"));
    // Cancelled so that the next model starts with the data set in Browse.
    ds.cancel();

    // A model without a handler of the window's still tells the user.
    ui::RecordingSeams seams;
    DataSetModel plain(ds); // every field, editable
    // "dez" is not an integer, so the field refuses it. With no handler set, the model shows one
    // "Erro" message naming FICHA.
    EXPECT_FALSE(plain.setData(plain.index(0, Ficha), QStringLiteral("dez")));
    EXPECT_TRUE(errors.isEmpty()) << "the other model's handler";
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_EQ(seams.messages[0].caption, QStringLiteral("Erro"));
    EXPECT_TRUE(seams.messages[0].text.contains(QStringLiteral("FICHA"))) << seams.messages[0].text.toStdString();
    // Once a handler is set, the same text goes to the handler and no new box appears.
    plain.setErrorHandler([this](const QString &m) { errors << m; });
    EXPECT_FALSE(plain.setData(plain.index(0, Ficha), QStringLiteral("dez")));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0], seams.messages[0].text);
    EXPECT_EQ(seams.messages.size(), 1u);
    EXPECT_EQ(ds.value(0, ds.fieldIndex("FICHA")).toInt(), 10);
}

// A data set without a post-error handler: a refused post, from a typed cell
// or from leaving the row, is told once by the model, through the window's
// handler or else in an "Erro" box, and what was typed stays in the row.
TEST_F(RelationGrid, APostRefusedWithoutAPostErrorHandlerIsToldByTheModel)
{
    ds.setPostErrorHandler(nullptr);
    const QString motivo = QStringLiteral("Field 'NOMRE' must have a value");
    // Runs the same checks once with the window's handler and once without, with no post-error
    // handler on the data set.
    for (const bool comTratador : {true, false}) {
        SCOPED_TRACE(comTratador ? "window's handler" : "no handler");
        ui::RecordingSeams seams;
        errors.clear();
        DataSetModel grade(ds);
        // Copies the fixture's columns so that the Column indices still apply.
        grade.setColumns(model.columns());
        if (comTratador)
            grade.setErrorHandler([this](const QString &m) { errors << m; });
        QTableView view;
        grade.attachView(&view);
        // Joins the handler's messages and the boxes, so each pass checks the total told,
        // whichever path carries it.
        const auto contados = [&] {
            QStringList ditos = errors;
            for (const ui::Message &m : seams.messages)
                ditos << m.text;
            return ditos;
        };

        EXPECT_FALSE(grade.setData(grade.index(2, Codigo), QStringLiteral("1000")));
        EXPECT_EQ(contados(), QStringList{motivo});
        EXPECT_EQ(ds.state(), DataSetState::Edit);
        EXPECT_EQ(ds.value(2, ds.fieldIndex("COD_TCE")).toString(), QStringLiteral("1000"));

        // Leaving row 2 tries to post it. The post is refused again and told a second time, and
        // both the cursor and the view stay on row 2.
        view.setCurrentIndex(grade.index(2, Codigo));
        view.setCurrentIndex(grade.index(0, Codigo));
        EXPECT_EQ(contados(), QStringList({motivo, motivo}));
        EXPECT_EQ(ds.currentRow(), 2);
        EXPECT_EQ(view.currentIndex().row(), 2) << "the view goes back to the row being edited";
        EXPECT_EQ(ds.value(2, ds.fieldIndex("COD_TCE")).toString(), QStringLiteral("1000"));
        // Cancelled before the next pass. postErrors stays empty because the data set has no
        // post-error handler.
        ds.cancel();
        EXPECT_TRUE(postErrors.isEmpty());
    }
}

TEST_F(RelationGrid, FollowsRowsAddedRemovedAndReopened)
{
    int inserted = 0, removed = 0, resets = 0, changedRow = -1;
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, [&] { ++inserted; });
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved, [&] { ++removed; });
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { ++resets; });
    QObject::connect(&model, &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex &from) { changedRow = from.row(); });

    // The edit is made on the data set, not through the model. A field change still sends
    // dataChanged for its row before any post.
    ds.setCurrentRow(1);
    ds.edit();
    ds.fieldByName("COD_TCE").setValue("20000018");
    EXPECT_EQ(changedRow, 1);
    EXPECT_EQ(cell(1, Codigo).toString(), QStringLiteral("20000018")) << "the row being edited shows its buffer";
    ds.post();

    // Appending and posting a row gives one rowsInserted, and the model grows to 4 rows.
    ASSERT_TRUE(ds.append());
    ds.fieldByName("FICHA").setValue(13);
    ds.fieldByName("NOMRE").setValue("Receita D");
    ds.post();
    EXPECT_EQ(inserted, 1);
    EXPECT_EQ(model.rowCount(), 4);

    ds.setCurrentRow(0);
    ASSERT_TRUE(ds.remove());
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(model.rowCount(), 3);

    // Changing the index reorders the rows with a reset, and closing empties the model, so there
    // are at least two resets.
    ds.setIndexFieldNames("FICHA");
    ds.close();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_GE(resets, 2);
}

TEST_F(RelationGrid, ColoursComeFromTheWindowsStyler)
{
    const QColor odd(218, 218, 197), even(249, 249, 247), marked(255, 128, 128), selected(255, 182, 108);
    // The model takes its colours from this styler. (row + 1) % 2 makes row 0 odd and row 1 even,
    // and an empty COD_TCE, as in row 2, is marked whatever the row.
    model.setCellStyler([&](int row, int column, bool isSelected) {
        CellStyle s;
        const bool bad = column == Codigo && ds.value(row, ds.fieldIndex("COD_TCE")).toString().isEmpty();
        s.background = bad ? marked : isSelected ? selected : (row + 1) % 2 ? odd : even;
        s.foreground = QColor(Qt::black);
        s.bold = isSelected;
        return s;
    });
    EXPECT_EQ(cell(0, Ficha, Qt::BackgroundRole).value<QBrush>().color(), odd);
    EXPECT_EQ(cell(1, Ficha, Qt::BackgroundRole).value<QBrush>().color(), even);
    EXPECT_EQ(cell(2, Codigo, Qt::BackgroundRole).value<QBrush>().color(), marked);
    // An unselected cell is not bold, and the model then returns no font at all.
    EXPECT_FALSE(cell(0, Ficha, Qt::FontRole).isValid());

    // A selected cell is drawn with the styler's selected colours, not the
    // style's highlight.
    struct Delegate : DataSetGridDelegate {
        using DataSetGridDelegate::DataSetGridDelegate;
        using DataSetGridDelegate::initStyleOption;
    } delegate;
    QStyleOptionViewItem option;
    option.state = QStyle::State_Selected | QStyle::State_Enabled;
    delegate.initStyleOption(&option, model.index(0, Ficha));
    EXPECT_EQ(option.backgroundBrush.color(), selected);
    // The delegate clears State_Selected, so the style's highlight does not cover the styler's
    // colour; the font is bold because the styler was told the cell is selected.
    EXPECT_FALSE(option.state & QStyle::State_Selected);
    EXPECT_TRUE(option.font.bold());
}

TEST_F(RelationGrid, ViewAndCursorMoveTogetherAndTitleClicksAreReported)
{
    QTableView view;
    model.attachView(&view);
    // A width given in characters becomes the average character width times the count, plus 8
    // pixels: here 4 characters.
    EXPECT_EQ(view.columnWidth(Tce), 4 * view.fontMetrics().averageCharWidth() + 8);

    // Cursor and view follow each other in both directions.
    ds.setCurrentRow(2);
    EXPECT_EQ(view.currentIndex().row(), 2);
    view.setCurrentIndex(model.index(1, Codigo));
    EXPECT_EQ(ds.currentRow(), 1);

    // A row that cannot be posted holds the cursor, and the view goes back to it.
    ds.setCurrentRow(2);
    // Row 2 still has a null NOMRE, so leaving it cannot post. The data set's handler reports this
    // once, and the view is put back on row 2.
    ds.edit();
    ds.fieldByName("COD_TCE").setValue("1");
    view.setCurrentIndex(model.index(0, Codigo));
    EXPECT_EQ(ds.currentRow(), 2);
    EXPECT_EQ(view.currentIndex().row(), 2);
    EXPECT_EQ(postErrors.size(), 1);
    EXPECT_TRUE(errors.isEmpty()) << "told once, by the data set's handler";
    ds.cancel();

    QList<QPair<int, QString>> clicks;
    QObject::connect(&model, &DataSetModel::titleClicked,
                     [&](int column, const QString &field) { clicks.append({column, field}); });
    // A header click is re-emitted as titleClicked, with the column and the field name.
    emit view.horizontalHeader()->sectionClicked(Codigo);
    ASSERT_EQ(clicks.size(), 1);
    EXPECT_EQ(clicks[0], qMakePair(int(Codigo), QStringLiteral("COD_TCE")));

    // A width in pixels stays where its title and rows fit in it, and grows
    // to the title where they do not.
    model.setColumns({GridColumn("FICHA", "Empresa", 120, GridColumn::Unit::Pixels)});
    EXPECT_EQ(view.columnWidth(0), 120);
    // 12 pixels is narrower than the title, so the column grows to the header's size hint but
    // stays below 120.
    model.setColumns({GridColumn("FICHA", "Empresa", 12, GridColumn::Unit::Pixels)});
    EXPECT_GE(view.columnWidth(0), view.horizontalHeader()->sectionSizeHint(0));
    EXPECT_LT(view.columnWidth(0), 120);
    // Replacing the columns keeps the view's current row on the cursor.
    EXPECT_EQ(view.currentIndex().row(), ds.currentRow());
}

// Marking every row with the controls disabled: the view stays where it was
// while the loop walks, the edits still show, and the view catches up with
// the cursor once at the end.
TEST_F(RelationGrid, ALoopWithControlsDisabledLeavesTheViewUntilTheEnd)
{
    QTableView view;
    model.attachView(&view);
    ds.setCurrentRow(1);
    ASSERT_EQ(view.currentIndex().row(), 1);
    QList<int> viewRows;
    QObject::connect(view.selectionModel(), &QItemSelectionModel::currentRowChanged,
                     [&](const QModelIndex &current) { viewRows << current.row(); });
    {
        // Two nested guards; after both leave scope, the data set reports its controls enabled
        // again.
        ControlsDisabled hold(ds);
        ControlsDisabled nested(ds);
        // Every row gets a name, so row 2's required NOMRE is filled and each post succeeds.
        for (ds.first(); !ds.eof(); ds.next()) {
            ds.edit();
            ds.fieldByName("EXP_TCE").setValue("S");
            ds.fieldByName("NOMRE").setValue("Receita");
            ds.post();
        }
        // Ends on row 0, which is where the view must move once, not back to row 1.
        ds.setCurrentRow(0);
        EXPECT_TRUE(viewRows.isEmpty()) << "the view did not follow the loop";
        EXPECT_EQ(cell(2, Nome).toString(), "Receita") << "edits show while disabled";
    }
    EXPECT_EQ(viewRows, QList<int>{0}) << "one move, to the cursor's row, when enabled";
    EXPECT_FALSE(ds.controlsDisabled());
}

// The budget-unit grid: a legal-nature type chosen from a drop-down list and
// stored cut to the field's width, with titles drawn bold and underlined.
TEST(UnitGrid, ADropDownColumnStoresTheChosenItemCutToTheFieldAndTitlesCarryTheirStyle)
{
    DataSet ds;
    // CODTCE is 20 characters wide; a longer choice is stored cut to 20.
    ds.setFieldDefs({FieldDef::text("CODLO", 8).asKey(), FieldDef::text("CODTCE", 20)});
    ds.loadRows({{"01.001", fb::Value()}, {"01.002", "3 Autarquia"}});
    const QStringList tipos = {QStringLiteral("1 Câmara Municipal"),
                               QStringLiteral("2 Prefeitura Municipal/Secretarias"), QStringLiteral("3 Autarquia")};
    DataSetModel model(ds);
    // The header checks below read withTitleStyle's arguments as bold, underline, colour and
    // alignment.
    model.setColumns({GridColumn("CODLO", "Unidade", 58, GridColumn::Unit::Pixels)
                          .withTitleStyle(false, false, QColor(Qt::darkRed)),
                      GridColumn("CODTCE", "Tipo", 206, GridColumn::Unit::Pixels)
                          .withPickList(tipos)
                          .withTitleStyle(true, true, {}, Qt::AlignHCenter)});
    QTableView view;
    model.attachView(&view);

    const QFont titulo = model.headerData(1, Qt::Horizontal, Qt::FontRole).value<QFont>();
    EXPECT_TRUE(titulo.bold());
    EXPECT_TRUE(titulo.underline());
    // A column whose title is neither bold nor underlined returns no font, but it still returns
    // its colour.
    EXPECT_FALSE(model.headerData(0, Qt::Horizontal, Qt::FontRole).isValid()) << "a plain title keeps the grid's font";
    EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::darkRed));
    EXPECT_TRUE(model.headerData(1, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHCenter);

    QAbstractItemDelegate *delegate = view.itemDelegate();
    QStyleOptionViewItem option;
    const QModelIndex tipo = model.index(1, 1);
    // The pick-list column gets a QComboBox holding its three items.
    std::unique_ptr<QWidget> editor(delegate->createEditor(view.viewport(), option, tipo));
    auto *lista = qobject_cast<QComboBox *>(editor.get());
    ASSERT_NE(lista, nullptr);
    ASSERT_EQ(lista->count(), 3);
    // Row 1 stores "3 Autarquia", so item 2 is selected.
    delegate->setEditorData(lista, tipo);
    EXPECT_EQ(lista->currentIndex(), 2) << "the stored item is shown chosen";

    struct Caso { int item; const char *guardado; };
    // Item 1 is stored cut to 20 characters, while item 0 fits whole. Each commit posts at once
    // and leaves the data set in Browse.
    const Caso casos[] = {{1, "2 Prefeitura Municip"}, {0, "1 Câmara Municipal"}};
    for (const Caso &c : casos) {
        lista->setCurrentIndex(c.item);
        delegate->setModelData(lista, &model, tipo);
        EXPECT_EQ(ds.value(1, 1).toString(), QString::fromUtf8(c.guardado));
        EXPECT_EQ(ds.state(), DataSetState::Browse);
    }
    delegate->setEditorData(lista, tipo);
    EXPECT_EQ(lista->currentIndex(), 0);
    // Choosing item 1 again must match its cut stored text to the item. All the posts hit the same
    // row, so they log one change.
    ds.setCurrentRow(1);
    lista->setCurrentIndex(1);
    delegate->setModelData(lista, &model, tipo);
    delegate->setEditorData(lista, tipo);
    EXPECT_EQ(lista->currentIndex(), 1) << "an item stored cut is still recognised";
    EXPECT_EQ(ds.changeCount(), 1);

    // A column without a pick list keeps the plain editor.
    std::unique_ptr<QWidget> texto(delegate->createEditor(view.viewport(), option, model.index(0, 0)));
    EXPECT_EQ(qobject_cast<QComboBox *>(texto.get()), nullptr) << "other columns keep the plain editor";
}

} // namespace
