#pragma once

// Helpers the windows share: sorting a grid by a clicked title, opening a
// topic of the help file, switching a register window between browsing and
// editing, and turning a search text into an SQL condition.

#include <QColor>
#include <QString>

#include <functional>
#include <optional>

class QWidget;
namespace data { class DataSet; }
namespace fb { class Params; }

namespace foundation {

// Sorts the data set by the field of a clicked column title: the first click
// sorts ascending, each further click on the same column reverses the order,
// a click on another column sorts that one ascending. The data set keeps the
// index pair "idx<F>Asc"/"idx<F>Dec" of the last clicked field and moves to
// its first row. Nothing happens without a data set or when it is closed.
void OrdenaColuna(data::DataSet *dataSet, const QString &campo);

// A click on a column title of a list: sorts by the field (OrdenaColuna) when
// the list has rows and the field is one of its data fields, neither
// calculated nor a blob or memo; otherwise does nothing.
void OrdenaPeloTitulo(data::DataSet &dados, const QString &campo);

// Centres the window on the work area of its screen.
void CentralizaNaTela(QWidget &janela);

// A window's first showing: centred on its screen, then `aoMostrar` run with
// any error explained to the user (Protegido). Later showings do nothing.
void PrimeiraExibicao(QWidget &janela, bool &mostrada, const std::function<void()> &aoMostrar);

// A short notice captioned with the program's name, no icon.
void MensagemSimples(const QString &texto);

// Opens the topic ("::/IDH_Topic190.htm") of the help file "VRAX9.chm" of the
// program folder, or warns that the file is missing.
void AbreAjuda(const QString &topico);

// The component kinds that browse and edit mode treat differently. A widget
// says which one it is with the dynamic property "classe" (the name in
// quotes below); without it the kind follows from the widget's class: a
// control bound to a field (data::FieldBinding) is its data-aware kind, a
// QLineEdit with an input mask a TMaskEdit, QPlainTextEdit and QTextEdit a
// TMemo, a QToolButton a TSpeedButton and a QPushButton a TButton.
enum class TipoComponente {
    Nenhum,
    DBEdit,          // "TDBEdit"
    DBDateEdit,      // "TDBDateEdit", a date edit with calendar bound to a field
    DBCheckBox,      // "TDBCheckBox"
    DBComboBox,      // "TDBComboBox": neither mode touches it
    CheckBox,        // "TCheckBox"
    Memo,            // "TMemo"
    MaskEdit,        // "TMaskEdit"
    Edit,            // "TEdit"
    ComboBox,        // "TComboBox"
    SpeedButton,     // "TSpeedButton"
    BitBtn,          // "TBitBtn"
    Button,          // "TButton"
    RzBitBtn,        // "TRzBitBtn"
};
TipoComponente TipoDe(const QWidget &componente);

// Browse mode (BloqueiaCampos) and edit mode (LiberaCampos) of a register
// window: the window's inputs are locked or unlocked, its OK and cancel
// buttons follow the inputs and its other buttons do the opposite. Plain text
// inputs are cleared in both modes; inputs bound to fields never are. A combo
// box with the dynamic property "tag" 99 is left alone. When the window is
// an MDI child, the main window's menu and buttons are usable only while the
// child browses.
void BloqueiaCampos(QWidget &form);
void LiberaCampos(QWidget &form);

// The background of locked inputs.
inline const QColor kCorBloqueado = QColor(232, 232, 232);

// The condition that finds the words, separated by ";", in the field: the
// first word at its start, each further word anywhere, all of them required.
// Blanks around each word are dropped and letters a to z upper-cased; the
// words are bound, never written into the condition: each pattern goes into
// `parametros` as :FILTRO0, :FILTRO1, ... MontaFiltro("NOME", "ana; souza")
// gives " (Upper(NOME) like :FILTRO0) AND  (Upper(NOME) like :FILTRO1)" with
// FILTRO0 = "ANA%" and FILTRO1 = "%SOUZA%".
QString MontaFiltro(const QString &campo, const QString &palavras, fb::Params &parametros);

// The fiscal year as the client row keeps it (CADCLI.MEXER): four digits and
// above zero, or nothing; and the message that refuses any other text.
[[nodiscard]] std::optional<int> AnoDoExercicio(const QString &exercicio);
QString MensagemExercicioInvalido(const QString &exercicio);

} // namespace foundation
