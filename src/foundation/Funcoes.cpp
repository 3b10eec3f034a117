/*
 * Window helpers built on a data set, Qt widgets and the platform seams. Column sorting keeps a
 * pair of named indexes per field on the data set and toggles between them. Browse and edit mode
 * walk a form's child widgets, give each a kind (a "classe" property or its Qt class) and lock,
 * unlock, colour or clear it by that kind. When the form sits in an MDI sub-window, the main
 * window's commands are also switched. MontaFiltro turns ";"-separated words into LIKE conditions
 * whose patterns are bound as named parameters.
 */
#include "foundation/Funcoes.h"

#include "foundation/Configuracao.h"
#include "foundation/FuncoesTce.h"
#include "foundation/TFrmPrincipalPB2015.h"
#include "foundation/TrataErros.h"
#include "platform/data/DataSet.h"
#include "platform/data/FieldBinding.h"
#include "platform/fb/Params.h"
#include "platform/ui/Seams.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QToolButton>

#include <algorithm>

namespace foundation {

namespace {

// ------------------------------------------------------------------ OrdenaColuna

QString IndiceAsc(const QString &campo) { return QStringLiteral("idx") + campo + QStringLiteral("Asc"); }
QString IndiceDec(const QString &campo) { return QStringLiteral("idx") + campo + QStringLiteral("Dec"); }

// The pair of indexes of the field, the ascending one selected.
void RecriaIndices(data::DataSet &ds, const QString &campo)
{
    // Old definitions are dropped first, so only the clicked field's pair exists and the search by
    // name below finds one match.
    ds.clearIndexDefs();
    ds.addIndex({IndiceAsc(campo), campo, false});
    ds.addIndex({IndiceDec(campo), campo, true});
    ds.setIndexName(IndiceAsc(campo));
}

// Names are compared ignoring case, and null means the selected name matches no definition.
const data::IndexDef *IndiceSelecionado(const data::DataSet &ds)
{
    for (const data::IndexDef &def : ds.indexDefs())
        if (def.name.compare(ds.indexName(), Qt::CaseInsensitive) == 0)
            return &def;
    return nullptr;
}

// ---------------------------------------------------------------- BloqueiaCampos

struct Classe
{
    const char *nome;
    TipoComponente tipo;
};

// Maps the "classe" property's names to kinds; TipoDe searches it in order and takes the first
// equal name.
const Classe kClasses[] = {
    {"TDBEdit", TipoComponente::DBEdit},         {"TDBDateEdit", TipoComponente::DBDateEdit},
    {"TDBCheckBox", TipoComponente::DBCheckBox}, {"TDBComboBox", TipoComponente::DBComboBox},
    {"TCheckBox", TipoComponente::CheckBox},     {"TMemo", TipoComponente::Memo},
    {"TMaskEdit", TipoComponente::MaskEdit},     {"TEdit", TipoComponente::Edit},
    {"TComboBox", TipoComponente::ComboBox},     {"TSpeedButton", TipoComponente::SpeedButton},
    {"TBitBtn", TipoComponente::BitBtn},         {"TButton", TipoComponente::Button},
    {"TRzBitBtn", TipoComponente::RzBitBtn},
};

bool Vinculado(const QWidget &w)
{
    // The binding object counts only as a direct child, so a binding deeper in a container does
    // not mark the container.
    return w.findChild<data::FieldBinding *>(QString(), Qt::FindDirectChildrenOnly) != nullptr;
}

// The kind a widget has by its Qt class. Data-aware kinds come first: a bound
// QLineEdit is a QLineEdit too, and taking it for a plain edit would clear it.
TipoComponente TipoPelaClasse(const QWidget &w)
{
    const bool vinculado = Vinculado(w);
    if (qobject_cast<const QDateEdit *>(&w))
        return vinculado ? TipoComponente::DBDateEdit : TipoComponente::Nenhum;
    if (auto edit = qobject_cast<const QLineEdit *>(&w)) {
        if (vinculado)
            return TipoComponente::DBEdit;
        // An input mask, such as the one EditData sets, makes a plain line edit a MaskEdit; both
        // kinds are cleared in either mode.
        return edit->inputMask().isEmpty() ? TipoComponente::Edit : TipoComponente::MaskEdit;
    }
    if (qobject_cast<const QCheckBox *>(&w))
        return vinculado ? TipoComponente::DBCheckBox : TipoComponente::CheckBox;
    if (qobject_cast<const QComboBox *>(&w))
        return vinculado ? TipoComponente::DBComboBox : TipoComponente::ComboBox;
    if (qobject_cast<const QPlainTextEdit *>(&w) || qobject_cast<const QTextEdit *>(&w))
        return TipoComponente::Memo;
    if (qobject_cast<const QToolButton *>(&w))
        return TipoComponente::SpeedButton;
    if (qobject_cast<const QPushButton *>(&w))
        return TipoComponente::Button;
    return TipoComponente::Nenhum;
}

int Tag(const QWidget &w)
{
    return w.property("tag").toInt();
}

void Pinta(QWidget &w, const QColor &cor)
{
    QPalette p = w.palette();
    p.setColor(QPalette::Base, cor);
    w.setPalette(p);
}

void LimpaTexto(QWidget &w)
{
    if (auto edit = qobject_cast<QLineEdit *>(&w))
        edit->clear();
    else if (auto memo = qobject_cast<QPlainTextEdit *>(&w))
        memo->clear();
    else if (auto texto = qobject_cast<QTextEdit *>(&w))
        texto->clear();
}

bool NomeEntre(const QWidget &w, std::initializer_list<const char *> nomes, Qt::CaseSensitivity caixa)
{
    for (const char *nome : nomes)
        if (w.objectName().compare(QLatin1String(nome), caixa) == 0)
            return true;
    return false;
}

// The buttons that confirm or cancel an edit follow the inputs; the others
// (new, change, delete, close...) do the opposite.
bool BotaoDaEdicao(const QWidget &w, TipoComponente tipo)
{
    // The names are compared with the case sensitivity given here, which is not the same for each
    // button kind.
    switch (tipo) {
    case TipoComponente::BitBtn: return NomeEntre(w, {"BTNOK", "BTNCANCELAR"}, Qt::CaseInsensitive);
    case TipoComponente::Button: return NomeEntre(w, {"btnOK", "btncancelar"}, Qt::CaseSensitive);
    case TipoComponente::RzBitBtn: return NomeEntre(w, {"BITOK", "BITCANCELAR", "BTNPASTA2"}, Qt::CaseInsensitive);
    default: return false;
    }
}

// One component in browse mode (edicao false) or edit mode (edicao true).
void AplicaModo(QWidget &w, TipoComponente tipo, bool edicao)
{
    // Edit mode restores the application's default base colour instead of a remembered one.
    const QColor cor = edicao ? QApplication::palette().color(QPalette::Base) : kCorBloqueado;
    switch (tipo) {
    // A date edit also becomes read-only, then falls through to be enabled and painted like a
    // bound edit.
    case TipoComponente::DBDateEdit:
        static_cast<QDateEdit &>(w).setReadOnly(!edicao);
        [[fallthrough]];
    case TipoComponente::DBEdit:
        w.setEnabled(edicao);
        Pinta(w, cor);
        break;
    case TipoComponente::Memo:
    case TipoComponente::MaskEdit:
    case TipoComponente::Edit:
        w.setEnabled(edicao);
        Pinta(w, cor);
        // Unbound text inputs lose their text on every mode switch.
        LimpaTexto(w);
        break;
    case TipoComponente::ComboBox:
        if (Tag(w) == 99)
            break;
        w.setEnabled(edicao);
        Pinta(w, cor);
        break;
    case TipoComponente::DBCheckBox:
    case TipoComponente::CheckBox:
    case TipoComponente::SpeedButton:
        w.setEnabled(edicao);
        break;
    case TipoComponente::BitBtn:
    case TipoComponente::Button:
    case TipoComponente::RzBitBtn:
        // OK and cancel are enabled exactly when editing; other buttons of these kinds are enabled
        // exactly when browsing.
        w.setEnabled(BotaoDaEdicao(w, tipo) == edicao);
        break;
    case TipoComponente::DBComboBox:
    case TipoComponente::Nenhum:
        break;
    }
}

// Widgets that Qt builds inside a control (the line edit of a spin box, the
// viewport of a list) are part of that control, not components of the form.
bool Interno(const QWidget &w)
{
    // Qt names the widgets it builds inside a control with the "qt_" prefix.
    return w.objectName().startsWith(QLatin1String("qt_"));
}

void PercorreComponentes(QWidget &pai, bool edicao)
{
    // Only direct children are taken at each level, so the recursion below decides which
    // containers are entered.
    for (QWidget *w : pai.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        // A child that is a window of its own is not part of this form and is skipped.
        if (Interno(*w) || w->isWindow())
            continue;
        const TipoComponente tipo = TipoDe(*w);
        AplicaModo(*w, tipo, edicao);
        // Recognised kinds, spin boxes and item views are not entered, since their inner widgets
        // are not form components; plain containers such as frames are walked.
        const bool composto = tipo != TipoComponente::Nenhum || qobject_cast<QAbstractSpinBox *>(w)
                              || qobject_cast<QAbstractItemView *>(w);
        if (!composto)
            PercorreComponentes(*w, edicao);
    }
}

void DefineModo(QWidget &form, bool edicao)
{
    PercorreComponentes(form, edicao);
    // A working window shares the main window with the menu: while it edits,
    // nothing there may open another window or close it.
    if (qobject_cast<QMdiSubWindow *>(form.parentWidget()) && FrmPrincipalPB2015)
        FrmPrincipalPB2015->HabilitaComandos(!edicao);
}

} // namespace

void OrdenaColuna(data::DataSet *dataSet, const QString &campo)
{
    if (!dataSet || !dataSet->active())
        return;
    data::DataSet &ds = *dataSet;
    // With no definitions, a data set already ordered by this field's name goes straight to
    // descending; otherwise the first click sorts ascending.
    if (ds.indexDefs().empty()) {
        const bool mesmoCampo = ds.indexFieldNames() == campo;
        RecriaIndices(ds, campo);
        if (mesmoCampo)
            ds.setIndexName(IndiceDec(campo));
    } else {
        // A missing or stale index name is replaced by the clicked field's pair, so a definition
        // is selected before it is read below.
        if (ds.indexName().isEmpty() || !IndiceSelecionado(ds))
            RecriaIndices(ds, campo);
        const data::IndexDef *selecionado = IndiceSelecionado(ds);
        // Example: with idxNOMEAsc selected, a click on NOME selects idxNOMEDec, and a click on
        // CODIGO rebuilds to idxCODIGOAsc.
        if (selecionado->fields != campo)
            RecriaIndices(ds, campo);
        else
            ds.setIndexName(selecionado->descending ? IndiceAsc(campo) : IndiceDec(campo));
    }
    ds.first();
}

void CentralizaNaTela(QWidget &janela)
{
    // Falls back to the primary screen for a window not yet on one; with no screen at all the
    // window does not move.
    const QScreen *tela = janela.screen() ? janela.screen() : QGuiApplication::primaryScreen();
    if (!tela)
        return;
    QRect area = janela.frameGeometry();
    // The frame geometry, title bar included, is centred on the work area, which leaves out task
    // bars.
    area.moveCenter(tela->availableGeometry().center());
    janela.move(area.topLeft());
}

void PrimeiraExibicao(QWidget &janela, bool &mostrada, const std::function<void()> &aoMostrar)
{
    if (mostrada)
        return;
    // The flag is set before centring and running aoMostrar, so a showing triggered meanwhile does
    // nothing.
    mostrada = true;
    CentralizaNaTela(janela);
    Protegido(aoMostrar);
}

void MensagemSimples(const QString &texto)
{
    ui::messageBox(QGuiApplication::applicationDisplayName(), texto);
}

void AbreAjuda(const QString &topico)
{
    const QString arquivo = PastaPrograma() + QStringLiteral("VRAX9.chm");
    // Only an existing regular file is opened; otherwise the user is warned.
    if (QFileInfo(arquivo).isFile()) {
        ui::seams().openHelp(arquivo, topico);
        return;
    }
    ui::messageBox(QStringLiteral("Arquivo de Ajuda"),
                   QStringLiteral("O Arquivo de Ajuda do VRAX 8.0 (VRAX9.chm), \r\nNão foi Encontrado, Faça uma "
                                  "Atualização do Item \"Arquivo de Ajuda do VRAX 8.0\"."),
                   ui::Icon::Warning);
}

TipoComponente TipoDe(const QWidget &componente)
{
    const QString classe = componente.property("classe").toString();
    // An explicit "classe" takes precedence; an unknown name gives Nenhum and does not fall back
    // to the Qt class.
    if (classe.isEmpty())
        return TipoPelaClasse(componente);
    for (const Classe &c : kClasses)
        if (classe == QLatin1String(c.nome))
            return c.tipo;
    return TipoComponente::Nenhum;
}

void BloqueiaCampos(QWidget &form)
{
    DefineModo(form, false);
}

void LiberaCampos(QWidget &form)
{
    DefineModo(form, true);
}

namespace {

// The LIKE patterns of the words, in order: the first word at the start, the
// others anywhere; each trimmed and upper-cased (a to z).
QStringList PadroesFiltro(const QString &palavras)
{
    // Empty parts are kept: an empty text gives the single pattern "%", and "ana;" gives "ANA%"
    // and "%%", which matches any value.
    const QStringList pedacos = palavras.split(u';');
    QStringList padroes;
    for (qsizetype i = 0; i < pedacos.size(); ++i) {
        const QString palavra = UpperAscii(TrimControl(pedacos[i]));
        padroes << (i == 0 ? palavra + u'%' : u'%' + palavra + u'%');
    }
    return padroes;
}

QString CondicaoFiltro(const QString &campo, const QString &valor)
{
    // The leading blank lets conditions be joined or appended without further spacing.
    return QStringLiteral(" (Upper(") + campo + QStringLiteral(") like ") + valor + u')';
}

} // namespace

QString MontaFiltro(const QString &campo, const QString &palavras, fb::Params &parametros)
{
    QStringList partes;
    const QStringList padroes = PadroesFiltro(palavras);
    for (qsizetype i = 0; i < padroes.size(); ++i) {
        // Parameters are set by name, so a second call on the same Params overwrites FILTRO0,
        // FILTRO1 and so on.
        const QString nome = QStringLiteral("FILTRO%1").arg(i);
        parametros.set(nome, padroes[i]);
        partes << CondicaoFiltro(campo, u':' + nome);
    }
    return partes.join(QStringLiteral(" AND "));
}

std::optional<int> AnoDoExercicio(const QString &exercicio)
{
    // Only four ASCII digits pass, so "12a4" and " 123" are refused; "0000" is refused by the test
    // below, while "0007" gives 7.
    const bool quatroDigitos = exercicio.size() == 4 && std::all_of(exercicio.cbegin(), exercicio.cend(), [](QChar c) {
                                   return c >= u'0' && c <= u'9';
                               });
    if (!quatroDigitos || exercicio.toInt() <= 0)
        return std::nullopt;
    return exercicio.toInt();
}

QString MensagemExercicioInvalido(const QString &exercicio)
{
    return QStringLiteral("O Exercício (") + exercicio + QStringLiteral(") não é Válido!");
}

void OrdenaPeloTitulo(data::DataSet &dados, const QString &campo)
{
    const int indice = dados.fieldIndex(campo);
    // fieldIndex is negative when the title names no data field; such titles and empty or closed
    // lists are ignored.
    if (!dados.active() || dados.isEmpty() || indice < 0)
        return;
    const data::FieldDef &def = dados.fieldDef(indice);
    // Calculated, blob and memo fields are not sorted.
    if (def.calculated || def.type == data::FieldType::Blob || def.type == data::FieldType::Memo)
        return;
    OrdenaColuna(&dados, campo);
}

} // namespace foundation
