#include "relations/ListaRelacao.h"

#include "relations/TFListaBase.h"

#include "foundation/FuncoesTce.h"
#include "foundation/TFrmFundo.h"
#include "foundation/TrataErros.h"

#include "platform/ui/Seams.h"

#include <QKeyEvent>
#include <QLabel>
#include <QTableView>

using foundation::Protegido;

namespace relations {

namespace {

constexpr int kCorMarcada = 8421631;       // (255, 128, 128)
constexpr int kCorMarcadaSelecao = 255;    // pure red
const QString kMargemTitulo(17, u' ');

} // namespace

ListaRelacao::ListaRelacao(foundation::TSQLConnection &conexao, ConfigLista config, QTableView *grade, QObject *parent)
    : QObject(parent), m_config(std::move(config)), m_dados(conexao), m_grade(grade)
{
    m_dados.setObjectName(m_config.nome);
    m_dados.setFieldDefs(m_config.campos);
    m_dados.setUpdateSettings(m_config.gravacao);
    // The rows are the query's: none is ever added, and nobody is told.
    m_dados.setBeforeInsertHandler([](data::DataSet &) { return false; });
    m_dados.setPostErrorHandler([](const QString &mensagem) { foundation::TrataErro(mensagem); });
    m_dados.setReconcilePolicy(data::reconcileDeleteCancelled);
    if (m_config.tabela)
        m_copia = std::make_unique<foundation::CopiaTabelaTce>(*m_config.tabela, m_config.indice);

    m_modelo = new data::DataSetModel(m_dados, this);
    m_modelo->setColumns(m_config.colunas);
    m_modelo->setCellStyler([this](int linha, int coluna, bool selecionada) {
        return Estilo(linha, coluna, selecionada);
    });
    m_modelo->setErrorHandler([](const QString &mensagem) {
        ui::messageBox(QStringLiteral("Erro"), mensagem, ui::Icon::Error);
    });
    if (m_grade) {
        m_modelo->attachView(m_grade);
        m_grade->installEventFilter(this);
        // A click or a released key shows the label again, as a row change does.
        connect(m_grade, &QTableView::clicked, this, [this] { Protegido([this] { AtualizaTitulo(); }); });
    }
    connect(&m_dados, &data::DataSet::currentRowChanged, this, [this] { Protegido([this] { AtualizaTitulo(); }); });
    connect(&m_dados, &data::DataSet::controlsEnabled, this, [this] { Protegido([this] { AtualizaTitulo(); }); });
}

ListaRelacao::~ListaRelacao()
{
    // The model reads the data set, which goes before it.
    if (m_grade)
        m_grade->setModel(nullptr);
    delete m_modelo;
}

QString ListaRelacao::Texto(const QString &campo) const
{
    const int linha = m_dados.active() ? m_dados.currentRow() : -1;
    const int indice = m_dados.fieldIndex(campo);
    return linha < 0 || indice < 0 ? QString() : m_dados.value(linha, indice).toString();
}

void ListaRelacao::Reabre(const QString &sql, const fb::Params &parametros)
{
    m_dados.setCommand(sql, parametros);
    ArquivoExiste();
    m_dados.open();
    m_dados.first();
    AtualizaTitulo();
}

// Asked when the list is opened or the table read again, never per move of
// the cursor. A folder the configuration cannot give (a damaged
// configuration file, say) leaves the list without its table, and the user
// is told why rather than left to think the table is not installed.
bool ListaRelacao::ArquivoExiste()
{
    try {
        m_arquivoExiste = m_copia && !foundation::LocalizaTabela(m_copia->Tabela()).isEmpty();
    } catch (const std::exception &e) {
        m_arquivoExiste = false;
        ui::messageBox(QStringLiteral("Atenção"),
                       QStringLiteral("Não foi possível procurar o arquivo da tabela do TCE \"%1\":\r%2\r\r"
                                      "Os códigos desta lista não serão conferidos com a tabela.")
                           .arg(foundation::Definicao(m_copia->Tabela()).arquivo, QString::fromUtf8(e.what())),
                       ui::Icon::Warning);
    }
    return m_arquivoExiste;
}

void ListaRelacao::RecarregaTabela()
{
    if (!ArquivoExiste())
        return;
    // The file may have gone since it was looked for.
    m_arquivoExiste = m_copia->Recarrega();
    AtualizaTitulo();
    if (m_grade)
        m_grade->viewport()->update();
}

// ---- marking and colours -------------------------------------------------------

QString ListaRelacao::Digitos(int linha) const
{
    const int campo = m_dados.fieldIndex(m_config.campoCodigo);
    return campo < 0 ? QString() : foundation::SoNumeros(m_dados.value(linha, campo).toString());
}

bool ListaRelacao::Marcada(int linha) const
{
    if (!m_copia || linha < 0 || linha >= m_dados.rowCount())
        return false;
    const int campo = m_dados.fieldIndex(m_config.campoCodigo);
    if (campo < 0 || m_dados.value(linha, campo).toString().isEmpty())
        return true;
    // The file as last seen (when the table was read or the current row
    // changed): painting a cell does not look at the disk.
    if (!m_arquivoExiste)
        return m_config.ausenteMarca;
    // A code without a single digit is no court code, whatever the rule.
    const QString digitos = Digitos(linha);
    if (digitos.isEmpty())
        return true;
    switch (m_config.regra) {
    case RegraMarcacao::Exata: return !m_copia->ExisteCodigo(digitos);
    case RegraMarcacao::Prefixo: return !m_copia->ExistePrefixo(digitos);
    case RegraMarcacao::PrefixoEscriturada: return !m_copia->ExistePrefixo(digitos, true);
    }
    return true;
}

int ListaRelacao::ColunaMarcada() const
{
    if (m_config.celula == CelulaMarcada::PrimeiraColuna)
        return 0;
    const auto &colunas = m_modelo->columns();
    for (std::size_t c = 0; c < colunas.size(); ++c)
        if (colunas[c].field.compare(m_config.campoCodigo, Qt::CaseInsensitive) == 0)
            return int(c);
    return -1;
}

data::CellStyle ListaRelacao::Estilo(int linha, int coluna, bool selecionada) const
{
    data::CellStyle estilo = foundation::EstiloLinha(m_config.paleta, linha + 1, selecionada);
    if (!Marcada(linha))
        return estilo;
    if (selecionada)
        estilo.background = foundation::CorDoNumero(kCorMarcadaSelecao);
    else if (coluna == ColunaMarcada())
        estilo.background = foundation::CorDoNumero(kCorMarcada);
    return estilo;
}

// ---- title label ---------------------------------------------------------------------

void ListaRelacao::AtualizaTitulo()
{
    // A loop over every row shows the label once, when it ends.
    if (!m_arquivoExiste || !m_config.titulo || m_dados.controlsDisabled())
        return;
    const int linha = m_dados.active() ? m_dados.currentRow() : -1;
    const QString digitos = linha < 0 ? QString() : Digitos(linha);
    QString texto;
    if (!digitos.isEmpty() && m_copia->Localiza({digitos})) {
        data::DataSet &tabela = m_copia->Dados();
        const QString descricao = tabela.fieldByName(QStringLiteral("DESCRICAO")).asString().trimmed();
        texto = m_config.tituloComCodigo
                    ? kMargemTitulo + tabela.fieldByName(QStringLiteral("CODIGO")).asString().trimmed()
                          + QStringLiteral("  ") + descricao
                    : kMargemTitulo + descricao;
    }
    m_config.titulo->setText(texto);
}

// ---- editing ------------------------------------------------------------------------------

bool ListaRelacao::Posta(data::DataSet &dados)
{
    try {
        dados.post();
        return true;
    } catch (const std::exception &e) {
        // The post-error handler has shown it; without one it is shown here.
        if (!dados.hasPostErrorHandler())
            foundation::MostraFalha(e);
        return false;
    }
}

bool ListaRelacao::DefineNaLinha(const QString &campo, const fb::Value &valor)
{
    if (!m_dados.isEditing())
        m_dados.edit();
    m_dados.fieldByName(campo).setValue(valor);
    return Posta(m_dados);
}

bool ListaRelacao::DefineEmTodas(const QString &campo, const fb::Value &valor)
{
    if (!m_dados.active() || m_dados.isEmpty())
        return true;
    const data::ControlsDisabled semSeguir(m_dados);
    for (m_dados.first(); !m_dados.eof(); m_dados.next())
        if (!DefineNaLinha(campo, valor))
            return false;
    return true;
}

void ListaRelacao::EscolheCodigo()
{
    // Nothing to relate: an edit here would try to add a row.
    if (!m_config.criaLista || !m_dados.active() || m_dados.isEmpty())
        return;
    std::unique_ptr<TFListaBase> lista = m_config.criaLista(*this);
    lista->pNome()->setText(m_config.tituloLista);
    lista->lblStatus()->setText(Texto(m_config.campoStatusChave) + QStringLiteral(" - ")
                                + Texto(m_config.campoStatusNome));
    if (foundation::AbreComFundo(*lista) != ui::mrOk)
        return;
    // The pick list may have just written the table's file.
    RecarregaTabela();
    // A list filtered to nothing has no row to take.
    const std::optional<QString> codigo = lista->Escolhido(QStringLiteral("CODIGO"));
    if (!codigo)
        return;
    // A code the row cannot take was shown to the user; the row waits in
    // edit with it, and the title keeps the code stored before.
    if (!DefineNaLinha(m_config.campoCodigo, m_config.valorEscolhido ? m_config.valorEscolhido(*lista)
                                                                     : fb::Value(codigo->trimmed())))
        return;
    AtualizaTitulo();
    if (m_grade)
        m_grade->viewport()->update();
}

bool ListaRelacao::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_grade && evento->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_F2) {
        Protegido([this] { EscolheCodigo(); });
        return true;
    }
    if (objeto == m_grade && evento->type() == QEvent::KeyRelease)
        Protegido([this] { AtualizaTitulo(); });
    return QObject::eventFilter(objeto, evento);
}

} // namespace relations
