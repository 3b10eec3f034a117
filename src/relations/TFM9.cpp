/*
 * Keeps four relation lists, one per tab (extra revenue, extra expense, budget revenue,
 * deductions), and sends every button to the list of the tab held in m_aba. The constructor gives
 * each list its fields, write-back settings, columns and a factory for its F2 pick list. FormShow
 * and on_BitAplicar_clicked both go through AbreAba, which reopens the tab's statement with the
 * entity filter and then runs that tab's automatic correction or save. Salvar, Cancela and
 * Atualiza act only on the visible tab's dataset. Changes on a hidden tab are not written by these
 * buttons.
 */
#include "relations/TFM9.h"

#include "ui_TFM9.h"

#include "relations/TFLista.h"
#include "relations/TFListaOrc.h"

#include "foundation/Tdm.h"
#include "foundation/ComboEntidade.h"
#include "foundation/Funcoes.h"
#include "foundation/FuncoesTce.h"
#include "foundation/TrataErros.h"

#include "platform/ui/Seams.h"

#include <QLineEdit>
#include <QTableView>

using foundation::Protegido;
using foundation::TabelaTce;
using foundation::dm;

using relations::ConfigLista;
using relations::ListaRelacao;
using relations::RegraMarcacao;

namespace relations {

namespace {

const QString kEntidade = QStringLiteral("{ENTIDADE}");
// Filled with RECDIS.CODRE by FormShow and with RECDIS.BALCO_TCE by on_BitAplicar_clicked. AbreAba
// uses the same value to tell the two cases apart.
const QString kOrdem = QStringLiteral("{ORDEM}");

// Extra-budget revenue: fichas of the 3237 accounts go to the court's 451120200.
const QString kReceitaExtra = QStringLiteral(
    "SELECT RECDIS.COD_TCE, RECDIS.FICHA, RECDIS.CODRE, RECTAB.NOMRE, "
    "COALESCE(RECDIS.BALCO_TCE, EXTRA.BALCO_TCE) AS BALCO_TCE, CAST(NULL AS INTEGER) AS EMPRESA, RECDIS.EXP_TCE "
    "FROM RECDIS INNER JOIN RECTAB ON RECTAB.CODRE=RECDIS.CODRE "
    "INNER JOIN EXTRA ON EXTRA.EXTRA = RECDIS.FICHA_EXTRA AND EXTRA.EMPRESA = RECDIS.EMPRESA "
    "WHERE (RECDIS.EXTRA='S') {ENTIDADE} AND (NOT RECDIS.BALCO LIKE '3237%') "
    "UNION "
    "SELECT RECDIS.COD_TCE, RECDIS.FICHA, RECDIS.CODRE, RECTAB.NOMRE, "
    "'451120200' AS BALCO_TCE, CAST(NULL AS INTEGER) AS EMPRESA, RECDIS.EXP_TCE "
    "FROM RECDIS INNER JOIN RECTAB ON RECTAB.CODRE=RECDIS.CODRE "
    "WHERE (RECDIS.EXTRA='S') {ENTIDADE} AND (RECDIS.BALCO LIKE '3237%') "
    "ORDER BY 5");

// Extra-budget expense: 3237 accounts go to 351120100, the carried-over
// commitments of 3211 to 532200000 (processed) or 531200000 (unprocessed).
const QString kSelecaoDespesa = QStringLiteral(
    "SELECT DESDIS.COD_TCE, DESDIS.FICHA, DESDIS.CODLO, TABUNIDADE.NOME, %1 AS BALCO_TCE, "
    "CAST(NULL AS INTEGER) AS EMPRESA, DESDIS.EXP_TCE "
    "FROM DESDIS INNER JOIN TABUNIDADE ON TABUNIDADE.CODLO = DESDIS.CODLO ");
// Four selects with the same columns that differ only in the BALCO_TCE expression put in by arg().
// Only the first joins EXTRA. UNION drops identical rows, and ORDER BY 5 sorts on the BALCO_TCE
// column.
const QString kDespesaExtra =
    kSelecaoDespesa.arg(QLatin1String("COALESCE(DESDIS.BALCO_TCE, EXTRA.BALCO_TCE)"))
    + QStringLiteral("INNER JOIN EXTRA ON EXTRA.EXTRA = DESDIS.FICHA_EXTRA AND EXTRA.EMPRESA = DESDIS.EMPRESA "
                     "WHERE (DESDIS.EXTRA = 'S') {ENTIDADE} "
                     "AND (NOT DESDIS.BALCO LIKE '3237%') AND (NOT DESDIS.BALCO LIKE '3211%') UNION ")
    + kSelecaoDespesa.arg(QLatin1String("'351120100'"))
    + QStringLiteral("WHERE (DESDIS.EXTRA = 'S') {ENTIDADE} AND (DESDIS.BALCO LIKE '3237%') UNION ")
    + kSelecaoDespesa.arg(QLatin1String("'532200000'"))
    + QStringLiteral("WHERE (DESDIS.EXTRA = 'S') {ENTIDADE} AND (DESDIS.BALCO LIKE '3211%') "
                     "AND (DESDIS.RPROC = 'S') UNION ")
    + kSelecaoDespesa.arg(QLatin1String("'531200000'"))
    + QStringLiteral("WHERE (DESDIS.EXTRA = 'S') {ENTIDADE} AND (DESDIS.BALCO LIKE '3211%') "
                     "AND (DESDIS.RPROC = 'N') ORDER BY 5");

// Revenue codes starting with 9510 are left out here. The deductions tab lists them through
// CODRE_REF instead.
const QString kReceitaOrcamentaria = QStringLiteral(
    "SELECT RECDIS.COD_TCE, RECDIS.FICHA, RECDIS.CODRE, RECTAB.NOMRE, RECDIS.BALCO_TCE, "
    "CAST(NULL AS INTEGER) AS EMPRESA, RECDIS.EXP_TCE "
    "FROM RECDIS INNER JOIN RECTAB ON RECTAB.CODRE=RECDIS.CODRE "
    "WHERE (RECDIS.EXTRA='N') {ENTIDADE} AND (SUBSTRING(RECDIS.CODRE FROM 1 FOR 4) <> '9510') "
    "ORDER BY {ORDEM}");

// The deduction's revenue code is shown with a 9 in its first place.
const QString kDeducoes = QStringLiteral(
    "SELECT D.COD_TCE, CAST('9'||SUBSTRING(D.CODRE FROM 2 FOR 11) AS VARCHAR(15)) AS CODRE, D.FICHA, "
    "D.CODRE_REF, T.CODRE_ORIGEM, T.NOMRE "
    "FROM RECORC_DEDUCOES D INNER JOIN RECDIS ON RECDIS.FICHA = D.FICHA "
    "INNER JOIN RECTAB T ON T.CODRE = D.CODRE "
    "WHERE (RECDIS.EXTRA = 'N') {ENTIDADE} AND (SUBSTRING(D.CODRE_REF FROM 1 FOR 4) = '9510') "
    "AND (T.VALIDO = 'S')");

// Every extra ficha of the kind without a court code, also those the list leaves out.
const QString kContaReceita = QStringLiteral(
    "SELECT COUNT(*) AS TOT FROM RECDIS INNER JOIN RECTAB ON RECTAB.CODRE=RECDIS.CODRE "
    "WHERE RECDIS.EXTRA='S' {ENTIDADE} AND RECDIS.COD_TCE IS NULL");
// Counts expense fichas the same way kContaReceita counts revenue fichas, with no join to EXTRA.
const QString kContaDespesa = QStringLiteral(
    "SELECT COUNT(*) AS TOT FROM DESDIS INNER JOIN TABUNIDADE ON TABUNIDADE.CODLO=DESDIS.CODLO "
    "WHERE DESDIS.EXTRA='S' {ENTIDADE} AND DESDIS.COD_TCE IS NULL");

// Field names shared by the code correction, the automatic classification and the flag buttons.
const QString kCodTce = QStringLiteral("COD_TCE");
const QString kExpTce = QStringLiteral("EXP_TCE");

// Every column of this window gets the same title style. Callers add asReadOnly themselves.
data::GridColumn Coluna(const char *campo, const char *titulo, int largura)
{
    // Titles left-aligned, bold, maroon.
    return data::GridColumn(QLatin1String(campo), QString::fromUtf8(titulo), largura)
        .withTitleStyle(true, false, QColor(128, 0, 0), Qt::AlignLeft);
}

data::GridColumn ColunaTce()
{
    // Stores "S" when checked and "N" when unchecked. These are the same values the mark and
    // unmark buttons write.
    return Coluna("EXP_TCE", "TCE", 4).asCheckBox(QStringLiteral("S"), QStringLiteral("N"));
}

// The ledger account followed by the entity with two digits ("00" when null).
void CalculaBalcoEmp(data::DataSet &ds)
{
    // Every statement these three lists open selects EMPRESA as NULL, so the suffix is always
    // "00". For example, "451120200" becomes "45112020000".
    const QString balco = ds.fieldByName(QStringLiteral("BALCO_TCE")).asString();
    // A blank account leaves BALCOEMP unset for that row.
    if (balco.trimmed().isEmpty())
        return;
    const data::Field empresa = ds.fieldByName(QStringLiteral("EMPRESA"));
    const int numero = empresa.isNull() ? 0 : empresa.asInteger();
    // arg's width of 2 only pads, so an entity above 99 would add three digits.
    ds.fieldByName(QStringLiteral("BALCOEMP")).setValue(balco + QStringLiteral("%1").arg(numero, 2, 10, QLatin1Char('0')));
}

// Each update finds its row by the key fields alone. Only the semicolon-separated writable fields
// are sent.
data::UpdateSettings Gravacao(const char *tabela, const char *chave, const char *campos)
{
    data::UpdateSettings g;
    g.tableName = QLatin1String(tabela);
    g.mode = data::UpdateMode::WhereKeyOnly;
    g.quoteIdentifiers = true;
    g.keyFields = QLatin1String(chave);
    g.writableFields = QLatin1String(campos);
    return g;
}

using data::FieldDef;

// The court table, marking rule, title label and F2 texts of a list.
void DefineCodigoTce(ConfigLista &c, TabelaTce tabela, RegraMarcacao regra, QLabel *titulo, const char *tituloLista,
                     const char *chave, const char *nome)
{
    c.tabela = tabela;
    // The deductions tab also uses ReceitaOrcamentaria, so it gets this index too.
    if (tabela == TabelaTce::ReceitaOrcamentaria)
        c.indice = QStringLiteral("CODIGO;ESCRITURADA");
    c.campoCodigo = QStringLiteral("COD_TCE");
    c.regra = regra;
    c.titulo = titulo;
    c.tituloLista = QString::fromUtf8(tituloLista);
    c.campoStatusChave = QLatin1String(chave);
    c.campoStatusNome = QLatin1String(nome);
}

// The revenue fichas (QRRECDIS): the extra and the budget revenue tabs.
ConfigLista ListaReceitas()
{
    // Shared by the extra and budget revenue tabs. Each call returns a fresh config, and the
    // caller adds its own columns.
    ConfigLista c;
    c.nome = QStringLiteral("QRRECDIS");
    c.campos = {FieldDef::text("COD_TCE", 18), FieldDef::integer("FICHA").asRequired().asKey(),
                FieldDef::text("CODRE", 13).asRequired().asReadOnly(),
                FieldDef::text("NOMRE", 60).asRequired().asReadOnly(), FieldDef::text("EXP_TCE", 1),
                FieldDef::integer("EMPRESA").asReadOnly(), FieldDef::text("BALCO_TCE", 21).asReadOnly(),
                FieldDef::text("BALCOEMP", 30).asCalculated()};
    // Only the court code and the export flag go back to RECDIS. BALCOEMP is calculated and never
    // stored.
    c.gravacao = Gravacao("RECDIS", "FICHA", "COD_TCE;EXP_TCE");
    return c;
}

} // namespace

TFM9::TFM9(QWidget *parent)
    : JanelaRelacao(parent, true), ui(std::make_unique<Ui::TFM9>()), m_contagem(dm->Conexao)
{
    ui->setupUi(this);
    DefineVoltar(ui->btncancelar);

    ConfigLista receita = ListaReceitas();
    receita.colunas = {ColunaTce(), Coluna("COD_TCE", "PLANO TCE [F2]", 18), Coluna("BALCOEMP", "BALCOEMP", 18),
                       Coluna("FICHA", "FICHA", 10).asReadOnly(), Coluna("NOMRE", "NOME RECEITA", 59).asReadOnly(),
                       Coluna("CODRE", "COD RECEITA", 15).asReadOnly()};
    DefineCodigoTce(receita, TabelaTce::ReceitaExtra, RegraMarcacao::Prefixo, ui->lblTituloREC,
                    "Código da Receita Extra", "CODRE", "NOMRE");
    // The factory runs when a pick list is needed. The window owns the new TFLista as its parent,
    // and the unique_ptr is handed to the ListaRelacao.
    receita.criaLista = [this](ListaRelacao &) {
        auto lista = std::make_unique<TFLista>(this);
        lista->LISTA = QStringLiteral("09");
        return std::unique_ptr<TFListaBase>(std::move(lista));
    };
    m_receita = std::make_unique<ListaRelacao>(dm->Conexao, receita, ui->wwDBGrid1);

    ConfigLista despesa;
    despesa.nome = QStringLiteral("QRDESDIS");
    despesa.campos = {FieldDef::text("COD_TCE", 18), FieldDef::integer("FICHA").asRequired().asKey(),
                      FieldDef::text("CODLO", 7).asReadOnly(), FieldDef::text("NOME", 60).asReadOnly(),
                      FieldDef::text("EXP_TCE", 1), FieldDef::text("BALCO_TCE", 21).asReadOnly(),
                      FieldDef::integer("EMPRESA").asReadOnly(), FieldDef::text("BALCOEMP", 30).asCalculated()};
    despesa.gravacao = Gravacao("DESDIS", "FICHA", "COD_TCE;EXP_TCE");
    despesa.colunas = {ColunaTce(), Coluna("COD_TCE", "PLANO TCE [F2]", 18), Coluna("BALCOEMP", "BALCOEMP", 18),
                       Coluna("FICHA", "FICHA", 10).asReadOnly(), Coluna("NOME", "NOME", 59).asReadOnly(),
                       Coluna("CODLO", "COD DESPESA", 15).asReadOnly()};
    // Expense codes use RegraMarcacao::Exata, while extra revenue uses Prefixo.
    DefineCodigoTce(despesa, TabelaTce::DespesaExtra, RegraMarcacao::Exata, ui->lblTituloDESP,
                    "Código da Despesa Extra", "CODLO", "NOME");
    despesa.criaLista = [this](ListaRelacao &) {
        auto lista = std::make_unique<TFLista>(this);
        lista->LISTA = QStringLiteral("10");
        return std::unique_ptr<TFListaBase>(std::move(lista));
    };
    m_despesa = std::make_unique<ListaRelacao>(dm->Conexao, despesa, ui->wwDBGrid2);

    ConfigLista orcamentaria = ListaReceitas();
    orcamentaria.colunas = {ColunaTce(), Coluna("COD_TCE", "PLANO TCE [F2]", 18),
                            Coluna("CODRE", "COD RECEITA", 18).asReadOnly(), Coluna("FICHA", "FICHA", 8).asReadOnly(),
                            Coluna("NOMRE", "NOME RECEITA", 77).asReadOnly()};
    DefineCodigoTce(orcamentaria, TabelaTce::ReceitaOrcamentaria, RegraMarcacao::PrefixoEscriturada, ui->lblTitulo2,
                    "Código da Receita Orçamentária", "CODRE", "NOMRE");
    orcamentaria.criaLista = [this](ListaRelacao &lista) {
        auto escolha = std::make_unique<TFListaOrc>(this);
        // Starts the search from the current row's revenue code. For example, CODRE "1112.01.00"
        // gives "1112".
        escolha->edCodigo()->setText(lista.Texto(QStringLiteral("CODRE")).left(4));
        return std::unique_ptr<TFListaBase>(std::move(escolha));
    };
    m_orcamentaria = std::make_unique<ListaRelacao>(dm->Conexao, orcamentaria, ui->wwDBGrid4);

    ConfigLista deducao;
    deducao.nome = QStringLiteral("QRDEDUS");
    // A ficha's deduction rows are told apart by CODRE_REF, so updates use both key fields.
    deducao.campos = {FieldDef::integer("FICHA").asRequired().asKey(), FieldDef::text("CODRE_REF", 26).asKey(),
                      FieldDef::text("CODRE", 15).asReadOnly(), FieldDef::text("COD_TCE", 25),
                      FieldDef::text("CODRE_ORIGEM", 25).asReadOnly(), FieldDef::text("NOMRE", 60).asReadOnly()};
    deducao.gravacao = Gravacao("RECORC_DEDUCOES", "FICHA;CODRE_REF", "COD_TCE");
    deducao.colunas = {Coluna("COD_TCE", "PLANO TCE [F2]", 18), Coluna("CODRE", "REFERÊNCIA", 18).asReadOnly(),
                       Coluna("FICHA", "FICHA", 10).asReadOnly(), Coluna("NOMRE", "NOME RECEITA", 80).asReadOnly()};
    DefineCodigoTce(deducao, TabelaTce::ReceitaOrcamentaria, RegraMarcacao::PrefixoEscriturada, ui->lblTitulo3,
                    "Códigos das Receitas de Dedução", "CODRE", "NOMRE");
    deducao.criaLista = [this](ListaRelacao &) {
        auto escolha = std::make_unique<TFListaOrc>(this);
        // Fixed to "9" and disabled, to match the 9 that kDeducoes puts in front of the shown
        // code.
        escolha->edCodigo()->setText(QStringLiteral("9"));
        escolha->edCodigo()->setEnabled(false);
        return std::unique_ptr<TFListaBase>(std::move(escolha));
    };
    m_deducao = std::make_unique<ListaRelacao>(dm->Conexao, deducao, ui->wwDBGrid5);

    // Deductions are left out: they have no BALCO_TCE, EMPRESA or BALCOEMP field to compute or
    // index on.
    for (ListaRelacao *lista : {m_receita.get(), m_despesa.get(), m_orcamentaria.get()}) {
        lista->dados().setCalcFieldsHandler(CalculaBalcoEmp);
        lista->dados().setIndexFieldNames(QStringLiteral("BALCOEMP"));
        lista->grade()->addActions({ui->MarcarTodososItens1, ui->separador1, ui->DesmarcarTodososItens1});
    }
    // Deductions carry no export flag: nothing for these buttons to set.
    ui->BitMarcarDedu->hide();
    ui->BitDesmarDedu->hide();
}

TFM9::~TFM9() = default;

QLabel *TFM9::pNome() const
{
    return ui->pNome;
}

void TFM9::MostraSoPagina(const QString &pagina)
{
    // The tab pages are paired with their Aba value in the same order as the Aba enum.
    const std::pair<QWidget *, Aba> abas[] = {{ui->tReceita, Aba::Receita}, {ui->tDespesa, Aba::Despesa},
                                              {ui->tabOrcamentaria, Aba::Orcamentaria},
                                              {ui->tabDeducao, Aba::Deducao}};
    for (const auto &[pagina_, aba] : abas) {
        // A name that matches no page hides every tab and leaves m_aba and the current page
        // unchanged.
        const bool visivel = pagina_->objectName() == pagina;
        ui->PageControl1->setTabVisible(ui->PageControl1->indexOf(pagina_), visivel);
        if (visivel) {
            m_aba = aba;
            ui->PageControl1->setCurrentWidget(pagina_);
        }
    }
}

ListaRelacao &TFM9::Lista(Aba aba)
{
    // Deducao and any value outside the enum both end at m_deducao.
    switch (aba) {
    case Aba::Receita: return *m_receita;
    case Aba::Despesa: return *m_despesa;
    case Aba::Orcamentaria: return *m_orcamentaria;
    case Aba::Deducao: break;
    }
    return *m_deducao;
}

QString TFM9::Condicao(const QString &tabela) const
{
    // With m_empresa 3 this gives " AND RECDIS.EMPRESA = :EMPRESA ". With 0 it gives an empty
    // string and lists every entity. Callers set the EMPRESA parameter under the same test, so the
    // placeholder and the parameter always agree.
    return m_empresa > 0 ? QStringLiteral(" AND %1.EMPRESA = :EMPRESA ").arg(tabela) : QString();
}

// ---- loading the visible tab ----------------------------------------------------------

void TFM9::FormShow()
{
    foundation::PreencheEntidades(*ui->cboEnt);
    // Each show starts over with every entity, whatever was filtered before.
    m_empresa = 0;
    static const QString titulos[] = {QStringLiteral("Relacionamento da Receita Extra Orçamentária"),
                                      QStringLiteral("Relacionamento da Despesa Extra Orçamentária"),
                                      QStringLiteral("Relacionamento da Receita Orçamentária"),
                                      QStringLiteral("Relacionamento das Receitas de Dedução")};
    // Indexed by the enum's position, so these titles must stay in the same order as Aba.
    setWindowTitle(titulos[int(m_aba)]);
    // Ordering by CODRE is what makes AbreAba treat this as the opening and cut dotted codes.
    if (AbreAba(QStringLiteral("RECDIS.CODRE")))
        ConfirmaSalvo();
}

// Opens the visible tab's list with the entity of the moment, then does the
// tab's automatic work: the budget revenue codes corrected and saved, the
// extra fichas saved when some has no court code. Gives whether that work
// saved; the caller confirms.
bool TFM9::AbreAba(const QString &ordem)
{
    ListaRelacao &lista = Lista(m_aba);
    lista.RecarregaTabela();
    fb::Params parametros;
    if (m_empresa > 0)
        parametros.set(QStringLiteral("EMPRESA"), m_empresa);
    switch (m_aba) {
    case Aba::Deducao:
        // Deductions have no automatic work, so there is nothing for the caller to confirm.
        lista.Reabre(QString(kDeducoes).replace(kEntidade, Condicao(QStringLiteral("RECDIS"))), parametros);
        return false;
    case Aba::Orcamentaria: {
        const QString sql = QString(kReceitaOrcamentaria)
                                .replace(kEntidade, Condicao(QStringLiteral("RECDIS")))
                                .replace(kOrdem, ordem);
        lista.Reabre(sql, parametros);
        // At show the dotted codes are cut to their digits; after Filtrar
        // the empty ones are only filled.
        const bool naAbertura = ordem == QLatin1String("RECDIS.CODRE");
        // A failed fill leaves the pending changes in place and skips the save.
        if (!CorrigeOrcamentaria(naAbertura))
            return false;
        // At show the save runs every time; after Filtrar only when a code
        // was filled, so that its confirmation means something was saved.
        if (!naAbertura && lista.dados().changeCount() == 0)
            return false;
        lista.dados().first();
        // A failed save keeps the corrections pending for "Salvar".
        if (!Salvar(false))
            return false;
        // Read again so the grid shows the stored values. True tells the caller to confirm.
        lista.Reabre(sql, parametros);
        return true;
    }
    case Aba::Receita:
        lista.Reabre(QString(kReceitaExtra).replace(kEntidade, Condicao(QStringLiteral("RECDIS"))), parametros);
        // The extra tabs save only after the count of fichas without a court code.
        return SalvaExtraSeFaltarCodigo();
    case Aba::Despesa:
        lista.Reabre(QString(kDespesaExtra).replace(kEntidade, Condicao(QStringLiteral("DESDIS"))), parametros);
        return SalvaExtraSeFaltarCodigo();
    }
    return false;
}

// A null court code takes the revenue code; at show, a code with a dot is
// then cut to its first eight digits. Stops at a row that cannot be posted.
bool TFM9::CorrigeOrcamentaria(bool cortaPontos)
{
    foundation::TClientDataSet &ds = m_orcamentaria->dados();
    // Keeps the grid from following each move of the loop.
    const data::ControlsDisabled semSeguir(ds);
    for (ds.first(); !ds.eof(); ds.next()) {
        // The fill runs first, so a dotted code copied from CODRE in this same pass is also cut
        // below.
        if (ds.fieldByName(kCodTce).isNull()
            && !m_orcamentaria->DefineNaLinha(kCodTce, ds.fieldByName(QStringLiteral("CODRE")).value()))
            return false;
        const QString codigo = ds.fieldByName(kCodTce).asString();
        // A code without a dot is kept as it is, even if it has more than eight digits.
        if (!cortaPontos || !codigo.contains(u'.'))
            continue;
        // For example, "1112.01.01.01" gives the digits "1112010101", which are cut to "11120101".
        if (!m_orcamentaria->DefineNaLinha(kCodTce, foundation::SoNumeros(codigo).left(8)))
            return false;
        // Stays shown once any row was cut. Nothing here hides it again.
        ui->lblCorrigido->show();
    }
    return true;
}

int TFM9::ContaSemCodigo()
{
    // Every tab other than Receita counts expense fichas. Only the two extra tabs call this.
    const bool receita = m_aba == Aba::Receita;
    fb::Params parametros;
    if (m_empresa > 0)
        parametros.set(QStringLiteral("EMPRESA"), m_empresa);
    // Uses the same entity filter and parameter as the list, so the count covers the same
    // entities.
    m_contagem.setCommand(QString(receita ? kContaReceita : kContaDespesa)
                              .replace(kEntidade, Condicao(receita ? QStringLiteral("RECDIS") : QStringLiteral("DESDIS"))),
                          parametros);
    m_contagem.open();
    const int total = m_contagem.fieldByName(QStringLiteral("TOT")).asInteger();
    // The dataset is closed after each count, so the next call can set a new command.
    m_contagem.close();
    return total;
}

bool TFM9::SalvaExtraSeFaltarCodigo()
{
    // Zero missing codes means no reread and no save, and nothing for the caller to confirm.
    if (ContaSemCodigo() <= 0)
        return false;
    Atualiza();
    // Saves without confirming here. AbreAba's true result lets the caller confirm once.
    return Salvar(false);
}

// The hidden "Atualizar ": the extra tabs' list read again.
void TFM9::Atualiza()
{
    // The budget revenue and deduction tabs are not read again here.
    if (m_aba != Aba::Receita && m_aba != Aba::Despesa)
        return;
    ListaRelacao &lista = Lista(m_aba);
    // Closing and opening the dataset reads its rows again from the connection.
    lista.dados().close();
    lista.dados().open();
    lista.dados().first();
}

bool TFM9::Salvar(bool confirma)
{
    // With confirma, ConfirmaSalvo is handed to Salva as its after-save callback. Without it,
    // Salva gets no callback.
    return Salva({&Lista(m_aba).dados()}, confirma ? std::function<void()>(ConfirmaSalvo) : nullptr);
}

// ---- buttons ---------------------------------------------------------------------------------

void TFM9::on_BitAplicar_clicked()
{
    Protegido([this] {
        const std::optional<qint64> empresa = foundation::EntidadeEscolhida(*ui->cboEnt);
        if (!empresa) {
            ui::messageBox(QStringLiteral("ATENÇÃO"), QStringLiteral("Selecione uma Entidade ..."),
                           ui::Icon::Information);
            return;
        }
        // What was typed and not saved yet is saved before the list is read
        // again; a save that fails keeps it, and the list as it is.
        foundation::TClientDataSet &pendentes = Lista(m_aba).dados();
        // A row still in edit must post before its changes can be counted and saved.
        if (pendentes.isEditing() && !ListaRelacao::Posta(pendentes))
            return;
        // A closed dataset has no changes to save.
        const bool salvou = pendentes.active() && pendentes.changeCount() > 0;
        if (salvou && !Salvar(false))
            return;
        // The entity changes only after pending work is saved, so a failed save keeps both the old
        // filter and the list.
        m_empresa = *empresa;
        if (m_aba == Aba::Deducao)
            setWindowTitle(QStringLiteral("Relacionamento das Receitas de Deduções"));
        // AbreAba runs first every time. ConfirmaSalvo is called once if either that run or the
        // earlier save wrote something.
        if (AbreAba(QStringLiteral("RECDIS.BALCO_TCE")) || salvou)
            ConfirmaSalvo();
    });
}

// Each ficha without a court code gets the first analytic account whose code
// begins with the digits of its revenue code (up to ten characters).
void TFM9::on_BitClassificar_clicked()
{
    // Only the budget revenue tab has the court's account table to classify against.
    if (m_aba != Aba::Orcamentaria)
        return;
    Protegido([this] {
        foundation::CopiaTabelaTce *copia = m_orcamentaria->copia();
        foundation::TClientDataSet &ds = m_orcamentaria->dados();
        // If the court table is not found or the list is closed, nothing changes, but the success
        // message still shows.
        if (!foundation::LocalizaTabela(TabelaTce::ReceitaOrcamentaria).isEmpty() && ds.active()) {
            const data::ControlsDisabled semSeguir(ds);
            for (ds.first(); !ds.eof(); ds.next()) {
                if (!ds.fieldByName(kCodTce).asString().trimmed().isEmpty())
                    continue;
                // For example, "1112.01.01.01" is cut to "1112.01.01" and then to "11120101".
                const QString prefixo = ds.fieldByName(QStringLiteral("CODRE")).asString().left(10).remove(u'.');
                // A blank revenue code would match the first account of all.
                if (prefixo.trimmed().isEmpty())
                    continue;
                const QString codigo = copia->PrimeiroComPrefixo(prefixo, true);
                // A row that fails to take the code stops the loop before the cursor reset and
                // before the message.
                if (!codigo.isEmpty() && !m_orcamentaria->DefineNaLinha(kCodTce, codigo))
                    return;
            }
            ds.first();
        }
        foundation::MensagemSimples(QStringLiteral("Relacionamento Automático Concluído com Sucesso!"));
    });
}

void TFM9::DefineExportacao(ListaRelacao &lista, const QString &valor)
{
    // Sets the flag without saving. The change waits for OK or for the next save.
    Protegido([&] {
        // A row that cannot take the flag was shown to the user and waits
        // in edit, the grid on it; the rows after it keep their flag.
        if (!lista.DefineEmTodas(kExpTce, valor) && lista.grade())
            lista.grade()->setFocus();
    });
}

void TFM9::on_BitMarcarREC_clicked() { DefineExportacao(*m_receita, QStringLiteral("S")); }
void TFM9::on_BitDesmarREC_clicked() { DefineExportacao(*m_receita, QStringLiteral("N")); }
void TFM9::on_BitMarcarDESP_clicked() { DefineExportacao(*m_despesa, QStringLiteral("S")); }
void TFM9::on_BitDesmarDESP_clicked() { DefineExportacao(*m_despesa, QStringLiteral("N")); }
void TFM9::on_BitMarcar_clicked() { DefineExportacao(*m_orcamentaria, QStringLiteral("S")); }
void TFM9::on_BitDesmar_clicked() { DefineExportacao(*m_orcamentaria, QStringLiteral("N")); }

// The pop-up menu sets the flag on every row and saves at once.
void TFM9::DefineExportacaoESalva(const QString &valor)
{
    // Deductions have no EXP_TCE field.
    if (m_aba == Aba::Deducao)
        return;
    Protegido([&] {
        ListaRelacao &lista = Lista(m_aba);
        // If a row refuses the flag, nothing is saved.
        if (!lista.DefineEmTodas(kExpTce, valor))
            return;
        if (lista.dados().active())
            lista.dados().first();
        // Saves with confirmation.
        Salvar();
    });
}

void TFM9::on_MarcarTodososItens1_triggered() { DefineExportacaoESalva(QStringLiteral("S")); }
void TFM9::on_DesmarcarTodososItens1_triggered() { DefineExportacaoESalva(QStringLiteral("N")); }

void TFM9::on_btnOK_clicked()
{
    // Writes only the visible tab's list.
    Protegido([this] { Salvar(); });
}

void TFM9::on_btncancelar_clicked()
{
    // Drops the changes of the visible tab only.
    Cancela({&Lista(m_aba).dados()});
}

void TFM9::on_btnImportar_clicked()
{
    // Has an effect only on the two extra tabs.
    Protegido([this] { Atualiza(); });
}

void TFM9::on_spHelp_clicked()
{
    // The deductions tab opens no help topic.
    switch (m_aba) {
    case Aba::Orcamentaria: AbreTopico(810); break;
    case Aba::Receita: AbreTopico(820); break;
    case Aba::Despesa: AbreTopico(830); break;
    case Aba::Deducao: break;
    }
}

} // namespace relations
