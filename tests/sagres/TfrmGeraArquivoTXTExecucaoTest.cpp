#include "../support/ColunasEmVista.h"
#include "PlanoContasTeste.h"
#include "TfrmGeraArquivoTXTTeste.h"

#include "sagres/DiscoSaida.h"
#include "sagres/ErroSagres.h"

#include "foundation/Configuracao.h"
#include "foundation/TDMImg.h"
#include "foundation/TFrmPrincipalPB2015.h"
#include "platform/data/DataPacket.h"
#include "platform/fb/Decimal.h"
#include "platform/fb/Snapshot.h"
#include "platform/report/RecordingOutput.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QProcess>
#include <QMdiSubWindow>
#include <QSplitter>
#include <QTableView>
#include <QTimer>

#include <map>
#include <set>

#include <signal.h>

namespace {

using sagres::ArquivoSagres;

const QString kAtencao = QStringLiteral("Atenção");
const QString kInterrompido = QStringLiteral("Lançamento interrompido!!!");
const QString kPrefixoMarco = QStringLiteral("201001032016");
// The end of the box of a run that put no file in place.
const QString kNenhumGravado = QStringLiteral("\r\rNenhum arquivo foi gravado na pasta: ela continua com os arquivos que "
                                              "tinha antes desta geração.");

// --- the checks before any file ----------------------------------------------

struct CasoParada
{
    const char *nome;
    int mes;
    void (*banco)(JanelaGeracaoTest &);   // before the window opens
    void (*campos)(JanelaGeracaoTest &);  // over the good choices of Preenche
    const char *texto;
    QString titulo;
    ui::Icon icone;
    const char *foco;                     // nullptr: the run names no control
    bool janeiroAtualizado;
};

class ParadaTest : public JanelaGeracaoTest, public ::testing::WithParamInterface<CasoParada>
{
};

void Texto(JanelaGeracaoTest &t, const char *campo, const char *valor)
{
    t.C<QLineEdit>(campo)->setText(QString::fromUtf8(valor));
}

const CasoParada kParadas[] = {
    {"SemMes", 0, nullptr, nullptr, "Escolha o Mês de Referência !", kAtencao, ui::Icon::Information,
     "cboMesSAGRES", false},
    {"SemArquivoDeParametros", 1,
     [](JanelaGeracaoTest &t) { QFile::remove(t.ArquivoParametros()); }, nullptr,
     "Para essa versão do Sagres é necessário um arquivo de parâmetros que não foi encontrado!\rAtualize o sistema "
     "baixando o módulo: \"VRAX - Auxiliares (KELMOR)\"",
     kInterrompido, ui::Icon::Warning, nullptr, false},
    {"PagamentoSemRateioNoUltimoDia", 3,
     [](JanelaGeracaoTest &t) {
         t.Sql("INSERT INTO ORDPAG (ORDPG, COMP, DTPAG) VALUES (1, 'S', '2016-03-31')");
     },
     nullptr,
     "Foram encontrados alguns pagamentos sem especificação do empenho!\rEntre no módulo contas, no menu \"Conta "
     "Corrente\" - \"6-Ordem de pagamento\" - \"6-Efetuar Rateio dos cheques p/ empenhos\"",
     kInterrompido, ui::Icon::Warning, nullptr, false},
    // Nothing runs without a year of four digits: not the log, not the
    // January updates, not the payment check on a period that does not exist.
    {"ExercicioCurto", 3,
     [](JanelaGeracaoTest &t) { t.Sql("UPDATE CADCLI SET MEXER = '16'"); }, nullptr,
     "O Exercício (16) não é Válido!", kAtencao, ui::Icon::Information, nullptr, false},
    {"ExercicioComLetraEmJaneiro", 1,
     [](JanelaGeracaoTest &t) {
         t.Sql("UPDATE CADCLI SET MEXER = '2O16'");
         t.Sql("INSERT INTO ORDPAG (ORDPG, COMP, DTPAG) VALUES (1, 'S', '2016-01-31')");
     },
     nullptr, "O Exercício (2O16) não é Válido!", kAtencao, ui::Icon::Information, nullptr, false},
    {"NomeEmBranco", 3, nullptr, [](JanelaGeracaoTest &t) { Texto(t, "edNome", "   "); },
     "O Nome do Secretário Responsável não Pode Ficar Vázio!", kAtencao, ui::Icon::Information, "edNome",
     false},
    {"CpfVazio", 3, nullptr, [](JanelaGeracaoTest &t) { Texto(t, "edCPF", ""); },
     "O CPF do Secretário Responsável não Pode Ficar Vázio!", kAtencao, ui::Icon::Information, "edCPF",
     false},
    {"AtoVazio", 3, nullptr,
     [](JanelaGeracaoTest &t) { t.C<QComboBox>("cbAto")->setCurrentText(QString()); },
     "Tipo de Ato  Juridico que nomeia o Secretario,\rNão Pode Ficar Vázio!", kAtencao, ui::Icon::Information,
     "cbAto", false},
    {"EntidadeEmBranco", 3, nullptr, [](JanelaGeracaoTest &t) { Texto(t, "edEmpresa", " "); },
     "Entidade Contábil,\rNão Pode Ficar Vázio!", kAtencao, ui::Icon::Information, "edEmpresa", false},
    {"UnidadeOrcamentariaSemCodigo", 3,
     [](JanelaGeracaoTest &t) { t.Sql("UPDATE TABUNIDADE SET CODAUDESP = NULL"); },
     nullptr,
     "O Relacionamento de Undiades Orçamentárias Não Está Completo!\rAcesse o Menu \"Relacionamento das Tabelas\" > "
     "\"Relacionamento das Unidades Orçamentárias (VRAX - SAGRES)\"",
     kInterrompido, ui::Icon::Warning, nullptr, false},
    // A CODLO sends its unit of lowest key: that one without code stops the
    // run though another unit of the CODLO has one.
    {"UnidadeEnviadaDoCodloSemCodigo", 3,
     [](JanelaGeracaoTest &t) {
         t.Sql("INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) "
               "VALUES ('1', '02', '00', '02001', 'SECRETARIA REPETIDA')");
     },
     nullptr,
     "O Relacionamento de Undiades Orçamentárias Não Está Completo!\rAcesse o Menu \"Relacionamento das Tabelas\" > "
     "\"Relacionamento das Unidades Orçamentárias (VRAX - SAGRES)\"",
     kInterrompido, ui::Icon::Warning, nullptr, false},
    {"UnidadeGestoraVaziaEmJaneiro", 1, nullptr, [](JanelaGeracaoTest &t) { Texto(t, "edUnidade", "  "); },
     "Unidade Gestora,\rNão Pode Ficar Vázio!", kAtencao, ui::Icon::Information, "edUnidade", true},
    {"UnidadeGestoraNaoNumerica", 3, nullptr, [](JanelaGeracaoTest &t) { Texto(t, "edUnidade", "2010A1"); },
     "Nenhuma Entidade Contábil está relacionada à Unidade Gestora informada!", kAtencao, ui::Icon::Information,
     "edUnidade", false},
    {"UnidadeGestoraSemEntidade", 3, nullptr, [](JanelaGeracaoTest &t) { Texto(t, "edUnidade", "999999"); },
     "Nenhuma Entidade Contábil está relacionada à Unidade Gestora informada!", kAtencao, ui::Icon::Information,
     "edUnidade", false},
};

TEST_P(ParadaTest, StopsBeforeAnyFileWithItsMessageAndGivesTheWindowBack)
{
    const CasoParada &c = GetParam();
    if (c.banco)
        c.banco(*this);
    const QString logPrograma = inst.T(QStringLiteral("%T/programa/LOG_ERROS.XML"));
    GravaArquivo(logPrograma, "ANTIGO");
    std::vector<std::string> chamadas;
    Abre(falsos::Registro(chamadas, falsos::UmaLinha));
    Preenche(c.mes);
    if (c.campos)
        c.campos(*this);
    seams.messages.clear();

    Gera();

    ASSERT_EQ(seams.messages.size(), 1u);
    const ui::Message &m = seams.messages.front();
    EXPECT_EQ(m.text, QString::fromUtf8(c.texto));
    EXPECT_EQ(m.caption, c.titulo);
    EXPECT_EQ(m.icon, c.icone);
    EXPECT_EQ(m.owner, nullptr);
    if (c.foco) {
        ASSERT_NE(janela->focusWidget(), nullptr);
        EXPECT_EQ(janela->focusWidget()->objectName(), QLatin1String(c.foco));
    }
    // The log file goes with the files of a run that ends, never before.
    EXPECT_EQ(LeArquivo(logPrograma), QByteArray("ANTIGO"));
    // Whatever stops the run, the choices typed are kept for the next time.
    EXPECT_EQ(Ini("PCEPB", "NOME"), C<QLineEdit>("edNome")->text().trimmed());
    EXPECT_EQ(Ini("PCEPB", "CAMINHO"), pastaSaida);
    EXPECT_EQ(Valor("SELECT (SELECT COUNT(*) FROM DESDIS WHERE DT_INSERIR = '2016-01-01') + (SELECT COUNT(*) FROM "
                    "DESCON WHERE DT_INSERIR = '2016-01-01') + (SELECT COUNT(*) FROM CONPLA_VRAX WHERE DT_INSERIR = "
                    "'2016-01-01') FROM RDB$DATABASE"),
              c.janeiroAtualizado ? QStringLiteral("3") : QStringLiteral("0"));

    EXPECT_TRUE(chamadas.empty());
    EXPECT_TRUE(QDir(pastaSaida).isEmpty());
    EXPECT_TRUE(Linhas().empty());
    for (const char *entrada : {"btnGeraArq", "BitParar", "cboMesSAGRES", "edNome", "edUnidade", "btnAbrir"})
        EXPECT_TRUE(C(entrada)->isEnabled()) << entrada;
    for (const char *barra : {"GParte", "GTodos"})
        EXPECT_EQ(C<QProgressBar>(barra)->value(), C<QProgressBar>(barra)->maximum()) << barra;
    EXPECT_EQ(C<QLabel>("lblStatus")->text(), QString());
    EXPECT_FALSE(C("btnVisualizar")->isVisible());
    EXPECT_FALSE(janela->EmExecucao());
}

INSTANTIATE_TEST_SUITE_P(Geracao, ParadaTest, ::testing::ValuesIn(kParadas),
                         [](const ::testing::TestParamInfo<CasoParada> &i) { return std::string(i.param.nome); });

// --- the files of a run --------------------------------------------------------

TEST_F(JanelaGeracaoTest, CallsTheBuiltWritersInTheRegistryOrderAndLeavesTheOthersEmpty)
{
    const std::vector<int> construidos = {1, 14, 15, 37};
    std::vector<std::string> chamadas;
    Abre(falsos::Registro(chamadas, falsos::UmaLinha, construidos));
    Preenche(3);

    Gera();

    EXPECT_EQ(chamadas, (std::vector<std::string>{"Orcamento", "Empenhos", "Estorno",
                                                  "CodigoAgrupamentoFolhaPagamento"}));
    std::vector<std::string> esperadas;
    for (const sagres::EntradaRegistro &e : sagres::RegistroSagres()) {
        const bool construido = std::count(construidos.begin(), construidos.end(), e.ordem) > 0;
        esperadas.push_back((kPrefixoMarco + e.arquivo).toStdString() + (construido ? " 1" : " 3"));
        EXPECT_EQ(LeArquivo(pastaSaida + kPrefixoMarco + e.arquivo),
                  construido ? QByteArray("201001LINHA000000\r\n") : QByteArray())
            << e.arquivo.toStdString();
    }
    EXPECT_EQ(Linhas(), esperadas);

    const sagres::ContextoExecucao &ctx = janela->Contexto();
    EXPECT_EQ(ctx.PREFIXO, kPrefixoMarco);
    EXPECT_EQ(ctx.COMPETENCIA, QStringLiteral("032016"));
    EXPECT_EQ(ctx.CaminhoTXT, pastaSaida + kPrefixoMarco);
    EXPECT_EQ(ctx.dtIni, QDate(2016, 3, 1));
    EXPECT_EQ(ctx.dtFim, QDate(2016, 3, 31));
    EXPECT_EQ(ctx.LISTA_EMPRESAS, QList<int>{1});
    EXPECT_EQ(ctx.TipoNEMPG, QStringLiteral("D"));
    EXPECT_EQ(ctx.gestoras.value(2), QStringLiteral("201002"));
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_EQ(seams.messages[0].text, QStringLiteral("Arquivos Gerados Com Sucesso!"));
    EXPECT_EQ(C<QProgressBar>("GTodos")->maximum(), 37);
}

// A second unit on a CODLO is never sent (the files tell it): its missing
// court code does not stop the run.
TEST_F(JanelaGeracaoTest, ASecondUnitWithoutCodeOnACodloDoesNotStopTheRun)
{
    Sql("INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) "
        "VALUES ('1', '02', '99', '02001', 'SECRETARIA REPETIDA')");
    std::vector<std::string> chamadas;
    Abre(falsos::Registro(chamadas, falsos::UmaLinha, {1}));
    Preenche(3);

    Gera();

    EXPECT_EQ(chamadas, std::vector<std::string>{"Orcamento"});
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_EQ(seams.messages[0].text, QStringLiteral("Arquivos Gerados Com Sucesso!"));
}

// After a run the list shows the run from its first file, the first file
// that failed being the current row; every title of the error pane fits.
TEST_F(JanelaGeracaoTest, AfterTheRunTheListShowsItsFirstFileAndChoosesTheFirstFailedOne)
{
    std::vector<std::string> chamadas;
    Abre(falsos::Registro(chamadas, [](ArquivoSagres &a) {
        a.entrada().ordem == 14 || a.entrada().ordem == 30 ? falsos::LinhaComErro(a) : falsos::UmaLinha(a);
    }));
    janela->resize(1000, 600);
    Preenche(3);

    Gera();

    QTreeWidget *lista = C<QTreeWidget>("lstStatus");
    ASSERT_EQ(lista->topLevelItemCount(), 37);
    EXPECT_EQ(lista->currentItem(), lista->topLevelItem(13));
    EXPECT_EQ(lista->itemAt(lista->viewport()->rect().topLeft() + QPoint(2, 2)), lista->topLevelItem(0));

    QHeaderView *titulos = C<QTableView>("DBGridLog")->horizontalHeader();
    for (int i = 0; i < titulos->count(); ++i)
        EXPECT_GE(titulos->sectionSize(i), titulos->sectionSizeHint(i))
            << titulos->model()->headerData(i, Qt::Horizontal).toString().toStdString();
}

// A relation window opened from the menu during the run must not drop the
// attachment the run writes through: the run holds the connection.
TEST_F(JanelaGeracaoTest, TheRunHoldsTheHostConnectionWhileItWrites)
{
    std::vector<std::string> chamadas;
    std::vector<bool> emUso;
    Abre(falsos::Registro(chamadas, [&](sagres::ArquivoSagres &a) {
        emUso.push_back(foundation::dm->Conexao.inUse());
        falsos::UmaLinha(a);
    }, {1, 14}));
    Preenche(3);
    EXPECT_FALSE(foundation::dm->Conexao.inUse());
    Gera();
    EXPECT_EQ(emUso, (std::vector<bool>{true, true}));
    EXPECT_FALSE(foundation::dm->Conexao.inUse()) << "released when the run ends";
}

TEST_F(JanelaGeracaoTest, EndMessagesFollowTheRunAndEachRunStartsAfresh)
{
    enum Modo { ComErro, Sucesso, Nada } modo = ComErro;
    std::vector<std::string> chamadas;
    Abre(falsos::Registro(chamadas, [&](ArquivoSagres &a) {
        if (modo == Nada)
            return a.pula();
        if (modo == ComErro && a.entrada().escritor == QLatin1String("Empenhos"))
            return falsos::LinhaComErro(a);
        falsos::UmaLinha(a);
    }, {14, 15}));
    Preenche(3);
    struct Esperado
    {
        Modo modo;
        QString titulo;
        QString texto;
        ui::Icon icone;
        bool imprimirErros;   // and the error pane open
        int entradasLog;
    };
    const Esperado casos[] = {
        {ComErro, QStringLiteral("Resultado..."),
         QStringLiteral("Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!"), ui::Icon::Warning,
         true, 1},
        {Sucesso, QStringLiteral("Resultado..."), QStringLiteral("Arquivos Gerados Com Sucesso!"),
         ui::Icon::Information, false, 0},
        {ComErro, QStringLiteral("Resultado..."),
         QStringLiteral("Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!"), ui::Icon::Warning,
         true, 1},
        {Nada, QStringLiteral("Resultado"), QStringLiteral("Nenhum Arquivo para Ser Exportado!"), ui::Icon::Warning,
         false, 0},
    };
    for (const Esperado &e : casos) {
        SCOPED_TRACE(int(e.modo));
        modo = e.modo;
        seams.messages.clear();
        Gera();
        ASSERT_EQ(seams.messages.size(), 1u);
        EXPECT_EQ(seams.messages[0].caption, e.titulo);
        EXPECT_EQ(seams.messages[0].text, e.texto);
        EXPECT_EQ(seams.messages[0].icon, e.icone);
        EXPECT_EQ(seams.messages[0].owner, nullptr);
        EXPECT_EQ(C("btnVisualizar")->isVisible(), e.imprimirErros);
        EXPECT_TRUE(C("btnVisualizar")->isEnabled());
        EXPECT_EQ(janela->PercentualPainel() < 100, e.imprimirErros);
        EXPECT_EQ(janela->Log().cdsXML_Erros().recordCount(), e.entradasLog);
    }
}

TEST_F(JanelaGeracaoTest, ImprimirErrosPrintsTheLogOfTheRun)
{
    std::vector<std::string> chamadas;
    Abre(falsos::Registro(chamadas, falsos::LinhaComErro, {14}));
    Preenche(3);
    Gera();
    report::RecordingOutput saida;

    C<QPushButton>("btnVisualizar")->click();

    ASSERT_EQ(saida.previewed.size(), 1u);
    EXPECT_EQ(saida.previewed[0].title, QStringLiteral("RELATORIO DE ERROS EXPORTAÇÃO SAGRES"));
}

// A share kept stands when it leaves six files of the list and four entries
// of the log in view; none kept (or 99, or not a number) is 70; a share that
// would squeeze either pane gives it its rows and the other pane the rest.
TEST_F(JanelaGeracaoTest, ErrorPaneOpensAtTheSavedShareUnlessThatHidesFilesOrEntries)
{
    const struct
    {
        const char *valor;
        int painel;   // 0: moved so that both panes show their rows
    } casos[] = {{"40", 40}, {"99", 70}, {"", 70}, {"quarenta", 70}, {"95", 0}, {"8", 0}};
    std::vector<std::string> chamadas;
    Abre(falsos::Registro(chamadas, falsos::LinhaComErro, {3, 9, 14, 20, 30}));
    Preenche(3);
    for (const auto &c : casos) {
        SCOPED_TRACE(c.valor);
        ini::IniFile(sagres::ArquivoConfiguracaoSagres())
            .writeString(QStringLiteral("RURAD"), QStringLiteral("PNLERRO"), QLatin1String(c.valor));
        Gera();
        if (c.painel > 0)
            EXPECT_EQ(janela->PercentualPainel(), c.painel);
        else
            EXPECT_NE(janela->PercentualPainel(), QString::fromLatin1(c.valor).toInt());
        EXPECT_GE(LinhasEmVista(*C<QTreeWidget>("lstStatus")), 6);
        EXPECT_GE(LinhasEmVista(*C<QTableView>("DBGridLog")), 4);
    }
}

TEST_F(JanelaGeracaoTest, ConsolidatedRunGoesOnWhenNoEntityCarriesTheUnit)
{
    std::vector<std::string> chamadas;
    Abre(falsos::Registro(chamadas, falsos::UmaLinha, {14}));
    Preenche(3, QStringLiteral("999999"));
    C<QCheckBox>("chConsolidado")->setCheckState(Qt::Checked);

    Gera();

    EXPECT_EQ(chamadas, std::vector<std::string>{"Empenhos"});
    EXPECT_TRUE(janela->Contexto().LISTA_EMPRESAS.isEmpty());
    EXPECT_EQ(LeArquivo(pastaSaida + QStringLiteral("999999032016Empenhos.txt")), QByteArray("999999LINHA000000\r\n"));
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_EQ(seams.messages[0].text, QStringLiteral("Arquivos Gerados Com Sucesso!"));
}

// The files the run wrote before the failure are not put in place: the
// folder keeps what it had, and no row of the run names a file as written.
TEST_F(JanelaGeracaoTest, AFailingWriterEndsTheRunWithItsErrorAndPutsNoFileInPlace)
{
    std::vector<std::string> chamadas;
    Abre(falsos::Registro(chamadas, [](ArquivoSagres &a) {
        falsos::UmaLinha(a);
        if (a.entrada().ordem == 16)
            throw sagres::ErroSagres(QStringLiteral("Não foi possível gravar o arquivo de teste."));
    }, {14, 16, 17}));
    Preenche(3);
    const QString anterior = pastaSaida + kPrefixoMarco + QStringLiteral("Empenhos.txt");
    GravaArquivo(anterior, "EMPENHO ANTERIOR\r\n");

    Gera();

    EXPECT_EQ(chamadas, (std::vector<std::string>{"Empenhos", "Liquidacao"}));
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_EQ(seams.messages[0].text, QStringLiteral("Não foi possível gravar o arquivo de teste.") + kNenhumGravado);
    EXPECT_EQ(seams.messages[0].icon, ui::Icon::Error);
    EXPECT_EQ(QDir(pastaSaida).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(anterior).fileName()});
    EXPECT_EQ(LeArquivo(anterior), QByteArray("EMPENHO ANTERIOR\r\n"));
    // The failed file's row stays "Sendo Preenchido"; the rows before it say "Não Gerado" (no state).
    const std::vector<std::string> linhas = Linhas();
    ASSERT_EQ(linhas.size(), 16u);
    EXPECT_EQ(linhas.back(), (kPrefixoMarco + QStringLiteral("Liquidacao.txt 2")).toStdString());
    EXPECT_EQ(linhas[13], (kPrefixoMarco + QStringLiteral("Empenhos.txt ?")).toStdString());
    EXPECT_EQ(C<QTreeWidget>("lstStatus")->topLevelItem(13)->text(sagres::kColunaArquivoGeradoEm), QString());
    EXPECT_TRUE(C("btnGeraArq")->isEnabled());
    EXPECT_TRUE(C("edNome")->isEnabled());
    EXPECT_EQ(C<QProgressBar>("GTodos")->value(), C<QProgressBar>("GTodos")->maximum());
    EXPECT_FALSE(janela->EmExecucao());
}

// The rows of a run reach the working folder when the run ends, while the
// accountant is there to hear that they could not.
TEST_F(JanelaGeracaoTest, TheRunSavesItsLogWhenItEndsAndSaysSoWhenNoFolderTakesIt)
{
    std::vector<std::string> chamadas;
    Abre(falsos::Registro(chamadas, falsos::LinhaComErro, {14}));
    Preenche(3);
    const QString logTrabalho = inst.T(QStringLiteral("%T/LOG_ERROS.XML"));

    Gera();
    ASSERT_EQ(seams.messages.size(), 1u);
    data::DataSet salvo;
    data::loadPacket(salvo, logTrabalho);
    EXPECT_EQ(salvo.recordCount(), 1);

    // Neither the working folder nor the user's data folder can take the file.
    const QString bloqueio = logTrabalho + QStringLiteral(".incompleto");
    ASSERT_TRUE(QDir().mkpath(bloqueio));
    GravaArquivo(inst.T(QStringLiteral("%T/dados-usuario")), "");
    const QByteArray xdgAntes = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", inst.T(QStringLiteral("%T/dados-usuario")).toLocal8Bit());
    seams.messages.clear();
    Gera();
    if (xdgAntes.isEmpty())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", xdgAntes);

    ASSERT_EQ(seams.messages.size(), 2u);
    EXPECT_EQ(seams.messages[0].text,
              QStringLiteral("Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!"));
    EXPECT_EQ(seams.messages[1].caption, QStringLiteral("Erro"));
    EXPECT_EQ(seams.messages[1].icon, ui::Icon::Error);
    EXPECT_TRUE(seams.messages[1].text.startsWith(QStringLiteral("Não foi possível gravar o arquivo \"")))
        << seams.messages[1].text.toStdString();
    EXPECT_TRUE(seams.messages[1].text.contains(QStringLiteral("LOG_ERROS.XML\": ")))
        << seams.messages[1].text.toStdString();
    // The rows stay on the screen, to be printed and saved by the next run;
    // the file there is still the last one saved.
    EXPECT_EQ(janela->Log().cdsXML_Erros().recordCount(), 1);
    EXPECT_TRUE(C("btnVisualizar")->isVisible());
    data::loadPacket(salvo, logTrabalho);
    EXPECT_EQ(salvo.recordCount(), 1);
    QDir(bloqueio).removeRecursively();   // the window saves there when it closes
}

// --- cancelling -------------------------------------------------------------------

TEST_F(JanelaGeracaoTest, CancelPressedBeforeTheFirstFileWritesNothing)
{
    std::vector<std::string> chamadas;
    Abre(falsos::Registro(chamadas, falsos::UmaLinha));
    Preenche(3);
    // The click waits in the queue until the run lets messages through.
    QTimer::singleShot(0, C<QPushButton>("BitParar"), &QPushButton::click);

    Gera();

    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_EQ(seams.messages[0].caption, kAtencao);
    EXPECT_EQ(seams.messages[0].text, QStringLiteral("Operação Cancelada!!"));
    EXPECT_EQ(seams.messages[0].icon, ui::Icon::Information);
    EXPECT_TRUE(chamadas.empty());
    EXPECT_TRUE(QDir(pastaSaida).isEmpty());
    EXPECT_TRUE(C("btnGeraArq")->isEnabled());

    // The next run is not cancelled by the earlier click.
    seams.messages.clear();
    Gera();
    EXPECT_EQ(chamadas.size(), 37u);
    EXPECT_EQ(seams.messages.at(0).text, QStringLiteral("Arquivos Gerados Com Sucesso!"));
}

TEST_F(JanelaGeracaoTest, CancelPressedDuringAFileLetsThatFileEndAndStopsTheRun)
{
    std::vector<std::string> chamadas;
    Abre(falsos::Registro(chamadas, [&](ArquivoSagres &a) {
        if (a.entrada().ordem == 3)
            C<QPushButton>("BitParar")->click();
        falsos::UmaLinha(a);
    }));
    Preenche(3);

    Gera();

    EXPECT_EQ(chamadas, (std::vector<std::string>{"Orcamento", "UnidadeOrcamentaria", "Programas"}));
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_EQ(seams.messages[0].caption, QStringLiteral("Gerando Arquivo"));
    EXPECT_EQ(seams.messages[0].text, QStringLiteral("Operação Cancelada pelo Usuário!") + kNenhumGravado);
    EXPECT_EQ(seams.messages[0].icon, ui::Icon::Error);
    EXPECT_TRUE(QDir(pastaSaida).isEmpty()) << "no file of the run, under its name or another";
    EXPECT_EQ(Linhas(), (std::vector<std::string>{(kPrefixoMarco + QStringLiteral("Orcamento.txt ?")).toStdString(),
                                                  (kPrefixoMarco + QStringLiteral("UnidadeOrcamentaria.txt ?")).toStdString(),
                                                  (kPrefixoMarco + QStringLiteral("Programas.txt ?")).toStdString()}));
    EXPECT_FALSE(C("btnVisualizar")->isVisible());
    EXPECT_TRUE(C("btnGeraArq")->isEnabled());
}

// Every file of a run reads in the one read-only snapshot the run holds, and
// however the run ends (every file written, "Cancelar" pressed, a writer
// failing), no transaction of the run's attachment is left open: another
// workstation's monitoring shows none.
TEST_F(JanelaGeracaoTest, TheFilesReadInOneSnapshotThatEndsHoweverTheRunEnds)
{
    enum class Fim { Completa, Cancelada, Falha };
    const struct
    {
        const char *caso;
        Fim fim;
        std::size_t arquivos;   // the files begun
        const char *mensagem;
    } casos[] = {
        {"a run to its end", Fim::Completa, 37, "Arquivos Gerados Com Sucesso!"},
        {"a cancelled run", Fim::Cancelada, 3, "Operação Cancelada pelo Usuário!\r\rNenhum arquivo foi gravado na "
                                                "pasta: ela continua com os arquivos que tinha antes desta geração."},
        {"a failed run", Fim::Falha, 3, "Não foi possível gravar o arquivo de teste.\r\rNenhum arquivo foi gravado "
                                        "na pasta: ela continua com os arquivos que tinha antes desta geração."},
    };
    const QString transacao = QStringLiteral(
        "SELECT MON$ISOLATION_MODE, MON$READ_ONLY FROM MON$TRANSACTIONS WHERE MON$TRANSACTION_ID = ?");
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        std::vector<std::string> chamadas;
        std::set<qint64> transacoes, conexoes;
        std::vector<std::vector<int>> modos;   // isolation and read-only, as the test's attachment sees them
        Abre(falsos::Registro(chamadas, [&](ArquivoSagres &a) {
            const fb::Row corrente = a.conexao()
                                         .query(QStringLiteral("SELECT CURRENT_CONNECTION, CURRENT_TRANSACTION "
                                                               "FROM RDB$DATABASE"))
                                         .rows.at(0);
            conexoes.insert(corrente[0].toInt64());
            transacoes.insert(corrente[1].toInt64());
            for (const fb::Row &r : inst.Conexao(banco).query(transacao, {corrente[1]}).rows)
                modos.push_back({r[0].toInt(), r[1].toInt()});
            if (a.entrada().ordem == 3 && c.fim == Fim::Cancelada)
                C<QPushButton>("BitParar")->click();
            if (a.entrada().ordem == 3 && c.fim == Fim::Falha)
                throw sagres::ErroSagres(QStringLiteral("Não foi possível gravar o arquivo de teste."));
            falsos::UmaLinha(a);
        }));
        Preenche(3);
        seams.messages.clear();

        Gera();

        ASSERT_EQ(chamadas.size(), c.arquivos);
        ASSERT_EQ(seams.messages.size(), 1u);
        EXPECT_EQ(seams.messages[0].text, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(transacoes.size(), 1u) << "one snapshot for every file";
        EXPECT_EQ(conexoes.size(), 1u);
        // Concurrency (1) and read-only, seen from another attachment while the files were written.
        EXPECT_EQ(modos, std::vector<std::vector<int>>(c.arquivos, {1, 1}));
        fb::Attachment &outra = inst.Conexao(banco);
        EXPECT_TRUE(outra.query(transacao, {fb::Value(*transacoes.begin())}).rows.empty());
        EXPECT_EQ(outra.query(QStringLiteral("SELECT COUNT(*) FROM MON$TRANSACTIONS WHERE MON$ATTACHMENT_ID = ?"),
                               {fb::Value(*conexoes.begin())})
                      .rows.at(0)
                      .at(0)
                      .toInt(),
                  0)
            << "no transaction of the run's attachment left open";
    }
}

TEST_F(JanelaGeracaoTest, AfterACancelTheErrorsAlreadyLoggedCanBePrinted)
{
    std::vector<std::string> chamadas;
    Abre(falsos::Registro(chamadas, [&](ArquivoSagres &a) {
        if (a.entrada().ordem == 3)
            C<QPushButton>("BitParar")->click();
        falsos::LinhaComErro(a);
    }));
    Preenche(3);

    Gera();

    EXPECT_EQ(seams.messages.at(0).text, QStringLiteral("Operação Cancelada pelo Usuário!") + kNenhumGravado);
    EXPECT_EQ(janela->Log().cdsXML_Erros().recordCount(), 3);
    EXPECT_TRUE(C("btnVisualizar")->isVisible());
    EXPECT_TRUE(C("btnVisualizar")->isEnabled());
}

// The pane a run with errors leaves: opened on the first entry, and kept
// where the user moved it while the run went on.
TEST_F(JanelaGeracaoTest, ErrorPaneShowsTheFirstEntryAndStaysWhereTheUserMovedIt)
{
    std::vector<std::string> chamadas;
    QList<int> movido;
    Abre(falsos::Registro(chamadas, [&](ArquivoSagres &a) {
        falsos::LinhaComErro(a);
        if (a.entrada().ordem == 20) {
            auto *divisor = janela->findChild<QSplitter *>(QStringLiteral("RzSplitter1"));
            divisor->setSizes({300, 100});
            movido = divisor->sizes();
        }
    }));
    janela->resize(1024, 768);
    // A share kept from an earlier window that would leave the pane a sliver.
    ini::IniFile(sagres::ArquivoConfiguracaoSagres())
        .writeString(QStringLiteral("RURAD_2014"), QStringLiteral("PNLERRO"), QStringLiteral("95"));
    Preenche(3);

    Gera();

    auto *grade = C<QTableView>("DBGridLog");
    auto *divisor = janela->findChild<QSplitter *>(QStringLiteral("RzSplitter1"));
    ASSERT_EQ(janela->Log().cdsXML_Erros().recordCount(), 37);
    EXPECT_EQ(divisor->sizes(), movido) << "later entries leave the splitter where the user put it";
    EXPECT_EQ(grade->currentIndex().row(), 0);
    EXPECT_EQ(janela->Log().cdsXML_Erros().currentRow(), 0);
    EXPECT_EQ(grade->rowAt(0), 0) << "the first entry is in view";

    // The window as the main window shows it on a 1024x768 screen: what is
    // left under the title, the menu and the side bar.
    ini::IniFile(sagres::ArquivoConfiguracaoSagres())
        .writeString(QStringLiteral("RURAD_2014"), QStringLiteral("PNLERRO"), QStringLiteral("95"));
    foundation::TDMImg imagens;
    foundation::TFrmPrincipalPB2015 principal;
    principal.setWindowState(Qt::WindowNoState);
    principal.setGeometry(0, 0, 1024, 768);
    principal.show();
    foundation::RegistraJanelaTrabalho(foundation::kGeraArquivos, [&]() -> QWidget * {
        return new sagres::TfrmGeraArquivoTXT(falsos::Registro(chamadas, falsos::LinhaComErro, {14}));
    });
    principal.AbreJanelaTrabalho(foundation::kGeraArquivos);
    foundation::RegistraJanelaTrabalho(foundation::kGeraArquivos, nullptr);
    ASSERT_NE(principal.JanelaTrabalhoAtiva(), nullptr);
    QWidget *geracao = principal.JanelaTrabalhoAtiva()->widget();
    raiz = geracao;
    Preenche(3);
    Gera();
    ASSERT_LT(geracao->height(), 768);
    EXPECT_GE(LinhasEmVista(*C<QTreeWidget>("lstStatus")), 6) << "window " << geracao->height();
    EXPECT_EQ(C<QTableView>("DBGridLog")->rowAt(0), 0);
}

TEST_F(JanelaGeracaoTest, StatusLineNamesTheFileBeingWritten)
{
    std::vector<std::string> chamadas;
    QStringList legendas;
    Abre(falsos::Registro(chamadas, [&](ArquivoSagres &a) {
        legendas << C<QLabel>("lblStatus")->text();
        falsos::UmaLinha(a);
    }, {1, 14}));
    Preenche(3);
    Gera();
    EXPECT_EQ(legendas, (QStringList{QStringLiteral("1. ORCAMENTO  -  ") + kPrefixoMarco + QStringLiteral("Orcamento.txt"),
                                     QStringLiteral("16. EMPENHOS  -  ") + kPrefixoMarco + QStringLiteral("Empenhos.txt")}));
    EXPECT_EQ(C<QLabel>("lblStatus")->text(), QString()) << "no file is being written after the run";
}

// --- the window during a run ---------------------------------------------------------

TEST_F(JanelaGeracaoTest, DuringARunOnlyCancelWorksAndTheWindowKeepsTheChoicesItStartedWith)
{
    const char *entradas[] = {"cboMesSAGRES", "edNome", "edCPF", "cbAto", "edCaminho", "btnAbrir", "edEmpresa",
                              "btnEntidade", "edUnidade", "chINICIAL", "chConsolidado", "chFORNECEDOR",
                              "btnGeraArq", "btnVisualizar", "spHelp"};
    const QString outraPasta = inst.T(QStringLiteral("%T/outra/"));
    QDir().mkpath(outraPasta);
    bool fechou = true;
    std::vector<std::string> chamadas;
    Abre(falsos::Registro(chamadas, [&](ArquivoSagres &a) {
        if (a.entrada().ordem == 1) {
            for (const char *entrada : entradas)
                EXPECT_FALSE(C(entrada)->isEnabled()) << entrada;
            EXPECT_TRUE(C("BitParar")->isEnabled());
            fechou = janela->close();
            C<QPushButton>("btnGeraArq")->click();
            // Whatever reaches the fields now, the run keeps its folder and unit.
            C<QLineEdit>("edCaminho")->setText(outraPasta);
            C<QLineEdit>("edUnidade")->setText(QStringLiteral("999999"));
        }
        falsos::UmaLinha(a);
    }));
    Preenche(3);

    Gera();

    EXPECT_FALSE(fechou);
    EXPECT_TRUE(janela->isVisible());
    EXPECT_EQ(chamadas.size(), 37u) << "a second run never started inside the first";
    ASSERT_EQ(seams.messages.size(), 2u);
    EXPECT_EQ(seams.messages[0].text, QStringLiteral("A geração dos arquivos está em andamento.\rPara interrompê-la, "
                                                     "clique em \"Cancelar\" e aguarde o fim do arquivo atual."));
    EXPECT_EQ(seams.messages[1].text, QStringLiteral("Arquivos Gerados Com Sucesso!"));
    EXPECT_TRUE(QDir(outraPasta).isEmpty());
    EXPECT_EQ(QDir(pastaSaida).entryList(QDir::Files).size(), 37);
    for (const std::string &linha : Linhas())
        EXPECT_EQ(linha.rfind(kPrefixoMarco.toStdString(), 0), 0u) << linha;
    QTreeWidgetItem *ultima = C<QTreeWidget>("lstStatus")->topLevelItem(36);
    EXPECT_EQ(ultima->text(sagres::kColunaArquivoGeradoEm),
              QDir::toNativeSeparators(pastaSaida + kPrefixoMarco + QStringLiteral("CodigoAgrupamentoFolhaPagamento.txt")));

    for (const char *entrada : entradas)
        EXPECT_TRUE(C(entrada)->isEnabled()) << entrada;
    EXPECT_TRUE(janela->close());
}

// --- a whole run against the fixture -----------------------------------------------------

// The court's element and sub-element tables, as the auxiliary-tables module installs them.
void GravaTabelaTce(const QString &arquivo, const QStringList &colunas, const std::vector<QStringList> &linhas)
{
    data::Packet pacote;
    for (const QString &coluna : colunas)
        pacote.fields.push_back(data::PacketField{coluna, QStringLiteral("string"), QString(), 100, 0, false});
    for (const QStringList &linha : linhas)
        pacote.rows.emplace_back(linha.begin(), linha.end());
    data::writePacketFile(pacote, foundation::RetornaCaminho(QStringLiteral("TD")) + arquivo);
}

// One commitment (positive amount) or annulment (negative, of PKEMPA) of ficha 1 or 2.
void Despesa(JanelaGeracaoTest &t, int pkemp, const char *nempg, int ficha, int codif, const char *data,
             const char *valor, fb::Value pkempa = fb::Value())
{
    t.inst.Conexao(t.banco).execute(
        QStringLiteral("INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, CODIF, VINGRUPO, VINCODIGO, CATEC, CATEGORIA, "
                       "GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, LICIT, PROCLIC, TPEM, DATAE, VADEM, PRODU) VALUES (?, ?, "
                       "?, ?, ?, '1', '001', '3.3.90.30.01', '3', '3', '90', '30', '01', 'PREGAO PRESENCIAL', '12/16', "
                       "'OR', ?, ?, 'Material de expediente')"),
        {pkemp, pkempa, QString::fromUtf8(nempg), ficha, codif, QDate::fromString(QLatin1String(data), Qt::ISODate),
         *fb::Decimal::parse(QLatin1String(valor))});
}

class ExecucaoCompletaTest : public JanelaGeracaoTest
{
protected:
    void SetUp() override
    {
        JanelaGeracaoTest::SetUp();
        Sql("UPDATE CADCLI SET FORMATO_EMP = NULL");
        Sql("UPDATE DESDIS SET FUNCAO = '04', SUBFUNCAO = '122', PROGRAMA = '2', PROJATIV = '2001'");
        Sql("INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV) "
            "VALUES (2, 2, '02001', 'N', '01', '031', '1', '2002')");
        Sql("INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (501, 'PAPELARIA', '08.888.888/0001-01')");
        Sql("INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (502, 'SEM DOCUMENTO', NULL)");
        Sql("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGO_TCE) VALUES ('1', '001', '00')");
        Sql("INSERT INTO TABCATEC (CATEC, NOME, ELEMENTO, DESDOBRO, COD_TCE) "
            "VALUES ('3.3.90.30.01', 'MATERIAL DE CONSUMO', '30', '01', '3.3.90.30.05')");
        Sql("INSERT INTO RURAD_ORDENADOR (CODIGO, UNIDADE, NOME, DTPRESTACAO) "
            "VALUES ('11111111111', '1', 'ORDENADOR', '2016-01-10')");
        Despesa(*this, 1, "15/2016", 1, 501, "2016-03-10", "1234.50");
        Despesa(*this, 2, "16/2016", 1, 502, "2016-03-11", "100.00");
        Despesa(*this, 3, "17/2016", 1, 501, "2016-03-20", "-200.00", 1);
        Despesa(*this, 4, "18/2016", 2, 501, "2016-03-12", "50.00");    // the Câmara's: another unit
        Despesa(*this, 5, "19/2016", 1, 501, "2016-05-05", "80.00");
        GravaTabelaTce(QStringLiteral("RURAD_ELEMDESP_2013.XML"), {QStringLiteral("ELEMENTO"), QStringLiteral("DESCRICAO")},
                       {{QStringLiteral("30"), QStringLiteral("Material de Consumo")}});
        GravaTabelaTce(QStringLiteral("RURAD_SUBELEMDESP_2013.XML"),
                       {QStringLiteral("ELEMENTO"), QStringLiteral("SUB"), QStringLiteral("DESCRICAO")},
                       {{QStringLiteral("30"), QStringLiteral("05"), QStringLiteral("Expediente")},
                        {QStringLiteral("30"), QStringLiteral("99"), QStringLiteral("Outros")}});
    }

    // The registry's own writers of the two commitment files; the others stay empty.
    static std::vector<sagres::EntradaRegistro> SoEmpenhos()
    {
        std::vector<sagres::EntradaRegistro> registro = sagres::RegistroSagres();
        for (sagres::EntradaRegistro &e : registro)
            if (e.escritor != QLatin1String("Empenhos") && e.escritor != QLatin1String("Estorno"))
                e.corpo = nullptr;
        return registro;
    }

    // The file's lines, each checked for its width and its managing unit and year.
    std::vector<QByteArray> LinhasDe(const QString &arquivo, int largura) const
    {
        std::vector<QByteArray> linhas;
        const QByteArray bytes = LeArquivo(pastaSaida + arquivo);
        EXPECT_TRUE(bytes.isEmpty() || bytes.endsWith("\r\n")) << arquivo.toStdString();
        for (const QByteArray &linha : bytes.split('\n')) {
            if (linha.isEmpty())
                continue;
            EXPECT_EQ(linha.size(), largura + 1) << arquivo.toStdString();
            EXPECT_TRUE(linha.startsWith("2010012016")) << linha.left(10).toStdString();
            linhas.push_back(linha.chopped(1));
        }
        return linhas;
    }
};

TEST_F(ExecucaoCompletaTest, WritesTheCommitmentFilesAndTheLogAndAnotherMonthLeavesThemAlone)
{
    ASSERT_TRUE(sagres::RegistroSagres()[13].construido() && sagres::RegistroSagres()[14].construido());
    Abre(SoEmpenhos());
    Preenche(3);

    Gera();

    // The entity's two commitments of March (not the Câmara's, not May's) and its annulment;
    // the commitment number is the 16th field, after 53 characters.
    const std::vector<QByteArray> empenhos = LinhasDe(QStringLiteral("201001032016Empenhos.txt"), 637);
    ASSERT_EQ(empenhos.size(), 2u);
    EXPECT_EQ(empenhos[0].mid(53, 7), "0152016");
    EXPECT_EQ(empenhos[1].mid(53, 7), "0162016");
    const std::vector<QByteArray> estornos = LinhasDe(QStringLiteral("201001032016Estorno.txt"), 180);
    ASSERT_EQ(estornos.size(), 1u);
    EXPECT_EQ(estornos[0].mid(15, 14), "01520160172016") << "the annulled commitment's number, then the annulment's";
    EXPECT_EQ(Linhas()[13], "201001032016Empenhos.txt 0");
    EXPECT_EQ(Linhas()[14], "201001032016Estorno.txt 1");
    EXPECT_EQ(C<QTreeWidget>("lstStatus")->topLevelItem(13)->text(1), QStringLiteral("2"));

    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_EQ(seams.messages[0].text,
              QStringLiteral("Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!"));
    EXPECT_TRUE(C("btnVisualizar")->isVisible());
    data::DataSet &log = janela->Log().cdsXML_Erros();
    ASSERT_EQ(log.recordCount(), 1);
    log.first();
    EXPECT_EQ(log.fieldByName(QStringLiteral("ID")).asString().trimmed(), QStringLiteral("502"));
    EXPECT_EQ(log.fieldByName(QStringLiteral("ERRO")).asString().trimmed(), QStringLiteral("CPF/CNPJ DO CREDOR INVALIDO"));

    // May: its own files; March's stay as they were.
    const QByteArray empenhosMarco = LeArquivo(pastaSaida + QStringLiteral("201001032016Empenhos.txt"));
    const QByteArray estornoMarco = LeArquivo(pastaSaida + QStringLiteral("201001032016Estorno.txt"));
    C<QComboBox>("cboMesSAGRES")->setCurrentIndex(4);
    seams.messages.clear();
    Gera();
    const std::vector<QByteArray> maio = LinhasDe(QStringLiteral("201001052016Empenhos.txt"), 637);
    ASSERT_EQ(maio.size(), 1u);
    EXPECT_EQ(maio[0].mid(53, 7), "0192016");
    EXPECT_TRUE(LinhasDe(QStringLiteral("201001052016Estorno.txt"), 180).empty());
    EXPECT_EQ(seams.messages.at(0).text, QStringLiteral("Arquivos Gerados Com Sucesso!"));
    EXPECT_EQ(LeArquivo(pastaSaida + QStringLiteral("201001032016Empenhos.txt")), empenhosMarco);
    EXPECT_EQ(LeArquivo(pastaSaida + QStringLiteral("201001032016Estorno.txt")), estornoMarco);
    EXPECT_EQ(QDir(pastaSaida).entryList(QDir::Files).size(), 74);

    // Closing the window saves the last run's log in the working folder.
    EXPECT_TRUE(janela->close());
    janela.reset();
    EXPECT_TRUE(QFileInfo(inst.T(QStringLiteral("%T/LOG_ERROS.XML"))).isFile());
}

} // namespace

namespace {

// Every file of the registry, by the registry's own writers, on the fixture's
// March: each file is written and its row ends in the state its lines give.
TEST_F(ExecucaoCompletaTest, AWholeRunWritesEveryFileOfTheRegistryWithItsStatus)
{
    const std::vector<sagres::EntradaRegistro> &registro = sagres::RegistroSagres();
    ASSERT_EQ(registro.size(), 37u);
    for (const sagres::EntradaRegistro &e : registro)
        EXPECT_TRUE(e.construido()) << e.escritor.toStdString() << " has no writer";
    Abre(registro);
    foundation::dm->PCASP_OBJ = std::make_shared<PlanoContasTeste>(QStringLiteral("PB"));
    Preenche(3);

    Gera();

    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_EQ(seams.messages[0].text,
              QStringLiteral("Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!"))
        << "the document-less creditor's entry; any other message is a run that did not end";
    EXPECT_EQ(QDir(pastaSaida).entryList(QDir::Files).size(), 37);
    const std::vector<std::string> linhas = Linhas();
    ASSERT_EQ(linhas.size(), registro.size());
    // The fixture's March gives lines to these files (the creditor without a document is
    // logged by the commitments and the suppliers); the others have nothing to send.
    const std::map<QString, char> comLinhas = {{QStringLiteral("Empenhos.txt"), '0'},
                                               {QStringLiteral("Estorno.txt"), '1'},
                                               {QStringLiteral("SaldoMensal.txt"), '1'},
                                               {QStringLiteral("Fornecedores.txt"), '0'}};
    for (std::size_t i = 0; i < registro.size(); ++i) {
        const QString arquivo = kPrefixoMarco + registro[i].arquivo;
        SCOPED_TRACE(arquivo.toStdString());
        EXPECT_TRUE(QFileInfo(pastaSaida + arquivo).isFile());
        const auto esperado = comLinhas.find(registro[i].arquivo);
        const char estado = esperado == comLinhas.end() ? '3' : esperado->second;
        EXPECT_EQ(linhas[i], arquivo.toStdString() + ' ' + estado);
        const QByteArray bytes = LeArquivo(pastaSaida + arquivo);
        EXPECT_EQ(bytes.isEmpty(), estado == '3');
        EXPECT_TRUE(bytes.isEmpty() || bytes.endsWith("\r\n"));
    }
}
} // namespace

namespace {

// --- a disk that fails halfway ---------------------------------------------------------

// The disk the run writes through, failing as a real one does: it fills up
// while a file is written, the folder turns read-only before a file is
// created, or one file cannot be replaced (held by another program).
class DiscoQueFalha : public sagres::DiscoSaida
{
public:
    QString cheioEm;           // the file whose writing fills the disk
    QString somenteLeituraEm;  // the file whose creation finds the folder read-only, and every one after
    QString presoEm;           // the file another program holds when the run puts it in place

    QString cria(QFile &arquivo) override
    {
        if (!somenteLeituraEm.isEmpty() && arquivo.fileName().contains(somenteLeituraEm))
            somenteLeitura = true;
        if (somenteLeitura)
            return QStringLiteral("Permission denied");
        return DiscoSaida::cria(arquivo);
    }
    QString grava(QFile &arquivo, const QByteArray &bytes) override
    {
        if (!cheioEm.isEmpty() && arquivo.fileName().contains(cheioEm)) {
            // Part of the block reaches the disk, as when the last free blocks are taken.
            DiscoSaida::grava(arquivo, bytes.left(bytes.size() / 2));
            return QStringLiteral("No space left on device");
        }
        return DiscoSaida::grava(arquivo, bytes);
    }
    QString substitui(const QString &temporario, const QString &definitivo) override
    {
        if (!presoEm.isEmpty() && definitivo.endsWith(presoEm))
            return QStringLiteral("Device or resource busy");
        return DiscoSaida::substitui(temporario, definitivo);
    }

private:
    bool somenteLeitura = false;
};

// Every file of the folder and its bytes.
std::map<QString, QByteArray> Conteudo(const QString &pasta)
{
    std::map<QString, QByteArray> arquivos;
    for (const QString &nome : QDir(pasta).entryList(QDir::Files | QDir::Hidden))
        arquivos[nome] = LeArquivo(pasta + nome);
    return arquivos;
}

// A run of three files, each of lines naming the run; Empenhos is larger
// than the write buffer, so the disk fills in the middle of it.
struct GeracaoComDisco : JanelaGeracaoTest
{
    QString versao = QStringLiteral("A");

    void AbreTres()
    {
        Abre(falsos::Registro(chamadas, [this](ArquivoSagres &a) {
            const int linhas = a.entrada().ordem == 14 ? 2000 : 1;
            a.iniciaLinhas(linhas);
            for (int i = 0; i < linhas; ++i) {
                a.escreve(a.linha().ug(0).literal(versao + QString::number(i).rightJustified(60, u'0')).zeros());
                a.avancaLinha();
            }
            a.erro(a.entrada().ordem, QStringLiteral("TESTE ") + versao, a.entrada().escritor,
                   QStringLiteral("Erro de teste"), QStringLiteral("Corrija o teste"));
        }, {1, 14, 20}));
        Preenche(3);
    }

    std::vector<std::string> chamadas;
};

} // namespace

TEST_F(GeracaoComDisco, ADiskThatFailsMidRunLeavesThePreviousFilesAndTheBoxNamesTheFileAndTheReason)
{
    const struct
    {
        const char *caso;
        void (*prepara)(DiscoQueFalha &);
        const char *arquivo;   // named in the box
        const char *motivo;
    } casos[] = {
        {"the disk fills in the middle of Empenhos", [](DiscoQueFalha &d) { d.cheioEm = QStringLiteral("Empenhos"); },
         "Empenhos.txt", "No space left on device"},
        {"the folder turns read-only before Retencao", [](DiscoQueFalha &d) { d.somenteLeituraEm = QStringLiteral("Retencao"); },
         "Retencao.txt", "Permission denied"},
    };
    AbreTres();
    const QString logTrabalho = inst.T(QStringLiteral("%T/LOG_ERROS.XML"));
    Gera();
    ASSERT_EQ(seams.messages.size(), 1u);
    const std::map<QString, QByteArray> anterior = Conteudo(pastaSaida);
    ASSERT_EQ(anterior.size(), 37u);
    const QByteArray logAnterior = LeArquivo(logTrabalho);
    ASSERT_TRUE(logAnterior.contains("TESTE A"));

    versao = QStringLiteral("B");
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        DiscoQueFalha disco;
        c.prepara(disco);
        const sagres::UsaDisco emUso(disco);
        seams.messages.clear();

        Gera();

        ASSERT_EQ(seams.messages.size(), 1u);
        const ui::Message &m = seams.messages[0];
        EXPECT_EQ(m.caption, QStringLiteral("Erro"));
        EXPECT_TRUE(m.text.contains(QStringLiteral("\"") + pastaSaida + kPrefixoMarco + QLatin1String(c.arquivo)
                                    + QStringLiteral("\": ") + QLatin1String(c.motivo)))
            << m.text.toStdString();
        EXPECT_TRUE(m.text.endsWith(kNenhumGravado)) << m.text.toStdString();
        EXPECT_EQ(Conteudo(pastaSaida), anterior) << "the previous run's files, byte for byte, and nothing else";
        EXPECT_EQ(LeArquivo(logTrabalho), logAnterior);
        EXPECT_EQ(Linhas().back(), (kPrefixoMarco + QLatin1String(c.arquivo) + QStringLiteral(" 2")).toStdString());
    }
}

// One file cannot be replaced when the run puts its files in place (another
// program holds it): the others are this run's, that one keeps the previous
// run's lines, and the box and its row say so.
TEST_F(GeracaoComDisco, AFileThatCannotBeReplacedIsNamedAndKeepsItsPreviousLines)
{
    AbreTres();
    Gera();
    const std::map<QString, QByteArray> anterior = Conteudo(pastaSaida);
    const QString empenhos = kPrefixoMarco + QStringLiteral("Empenhos.txt");
    versao = QStringLiteral("B");
    DiscoQueFalha disco;
    disco.presoEm = QStringLiteral("Empenhos.txt");
    const sagres::UsaDisco emUso(disco);
    seams.messages.clear();

    Gera();

    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_EQ(seams.messages[0].text,
              QStringLiteral("Os arquivos foram gerados, mas estes não puderam ser colocados na pasta e continuam como "
                             "estavam antes desta geração:\r%1: Device or resource busy\r\rOs demais já são desta "
                             "geração. Feche o programa que estiver usando esses arquivos, verifique as permissões da "
                             "pasta e gere os arquivos novamente.")
                  .arg(QDir::toNativeSeparators(pastaSaida + empenhos)));
    const std::map<QString, QByteArray> depois = Conteudo(pastaSaida);
    ASSERT_EQ(depois.size(), 37u) << "no temporary file left";
    EXPECT_EQ(depois.at(empenhos), anterior.at(empenhos));
    const QString retencao = kPrefixoMarco + QStringLiteral("Retencao.txt");
    EXPECT_EQ(depois.at(retencao), QByteArray("201001B") + QByteArray(59, '0') + "0000000\r\n");
    EXPECT_EQ(Linhas()[13], (empenhos + QStringLiteral(" ?")).toStdString());
    EXPECT_EQ(Linhas()[19], (retencao + QStringLiteral(" 0")).toStdString());
}

// --- a run killed halfway ----------------------------------------------------------------

namespace {

// The run of March in a program of its own (processo/ExportacaoProcesso),
// killed with SIGKILL at the point it reports: in the middle of a large file,
// between two files, inside the day-book's numbering.
class ExecucaoInterrompidaTest : public ExecucaoCompletaTest
{
protected:
    void SetUp() override
    {
        ExecucaoCompletaTest::SetUp();
        // Postings of March for the numbering, two by two under one key.
        Sql("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 40) DO BEGIN "
            "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, IE, DATAE, EVENTO, CHAVE, BALCO, DISCRI) "
            "VALUES (1000 + :I, 1, 5, '2016-03-10', 'E', LPAD(:I / 2, 6, '0'), '111', 'Lote'); I = I + 1; END END");
        saida = inst.T(QStringLiteral("%T/saida/"));
        QDir().mkpath(saida);
    }

    // Runs the program on version `versao`; with a point, kills it there.
    // Gives what it wrote.
    QStringList Processo(const char *versao, const char *ponto = nullptr)
    {
        inst.FechaConexoes();   // the embedded engine opens a database from one process at a time
        QProcess processo;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        processo.setProcessEnvironment(ambiente);
        QStringList argumentos{inst.T(QStringLiteral("%T")), QLatin1String(versao)};
        if (ponto)
            argumentos << QLatin1String(ponto);
        processo.start(QStringLiteral(RURAD_EXPORTACAO_PROCESSO), argumentos);
        QString saidaProcesso;
        if (ponto) {
            const QString esperado = QStringLiteral("ponto ") + QLatin1String(ponto);
            while (!saidaProcesso.contains(esperado) && processo.waitForReadyRead(120000))
                saidaProcesso += QString::fromUtf8(processo.readAllStandardOutput());
            EXPECT_TRUE(saidaProcesso.contains(esperado)) << saidaProcesso.toStdString();
            ::kill(pid_t(processo.processId()), SIGKILL);
        }
        EXPECT_TRUE(processo.waitForFinished(240000));
        saidaProcesso += QString::fromUtf8(processo.readAllStandardOutput());
        EXPECT_EQ(processo.exitStatus(), ponto ? QProcess::CrashExit : QProcess::NormalExit)
            << saidaProcesso.toStdString() << processo.readAllStandardError().toStdString();
        return saidaProcesso.split(u'\n', Qt::SkipEmptyParts);
    }

    // The court's files and both logs, with their bytes; the names a run
    // writes under until it ends apart.
    std::map<QString, QByteArray> Estado(QStringList *temporarios = nullptr) const
    {
        std::map<QString, QByteArray> estado;
        for (const auto &[nome, bytes] : Conteudo(saida)) {
            if (nome.endsWith(sagres::LoteArquivos::kSufixo)) {
                if (temporarios)
                    *temporarios << nome;
                continue;
            }
            estado[nome] = bytes;
        }
        for (const char *log : {"%T/LOG_ERROS.XML", "%T/programa/LOG_ERROS.XML"})
            estado[QLatin1String(log)] = LeArquivo(inst.T(QLatin1String(log)));
        return estado;
    }

    QString Gerador() const
    {
        return Valor("SELECT GEN_ID(GEN_CONPLA_SAGRES_ID, 0) FROM RDB$DATABASE");
    }

    QString saida;
};

TEST_F(ExecucaoInterrompidaTest, AKilledRunLeavesThePreviousRunsFilesAndLogAndARerunGivesACleanRunsFiles)
{
    const QStringList primeira = Processo("A");
    ASSERT_EQ(primeira.value(primeira.size() - 1), QStringLiteral("fim")) << primeira.join(u'|').toStdString();
    const std::map<QString, QByteArray> anterior = Estado();
    ASSERT_EQ(anterior.size(), 39u);
    ASSERT_EQ(sagres::ContaLinhas(saida + kPrefixoMarco + QStringLiteral("Retencao.txt")), 3900);
    ASSERT_TRUE(anterior.at(QStringLiteral("%T/LOG_ERROS.XML")).contains("RETENCAO A"));
    ASSERT_FALSE(LeArquivo(saida + kPrefixoMarco + QStringLiteral("DiarioFinanceiro.txt")).isEmpty());
    inst.FechaConexoes();
    const QString bancoAnterior = banco + QStringLiteral(".anterior");
    ASSERT_TRUE(QFile::copy(banco, bancoAnterior));
    // The next run has one commitment more and writes version B.
    Despesa(*this, 6, "20/2016", 1, 501, "2016-03-15", "10.00");

    // The large file's leftover is cleaned by the run killed between files,
    // which gets no further than the 13th.
    for (const char *ponto : {"numeracao", "arquivo-grande", "entre-arquivos"}) {
        SCOPED_TRACE(ponto);
        Processo("B", ponto);
        QStringList temporarios;
        EXPECT_EQ(Estado(&temporarios), anterior) << "the previous run's files and log, byte for byte";
        for (const QString &t : temporarios)
            EXPECT_TRUE(t.startsWith(kPrefixoMarco)) << t.toStdString();
        // Killed where it was asked to be: inside the large file, or before any file.
        const QString grande = kPrefixoMarco + QStringLiteral("Retencao.txt") + sagres::LoteArquivos::kSufixo;
        EXPECT_EQ(temporarios.contains(grande), std::string(ponto) == "arquivo-grande");
        EXPECT_EQ(temporarios.isEmpty(), std::string(ponto) == "numeracao");
    }

    const QString gerador = Gerador();
    const QStringList novamente = Processo("B");
    ASSERT_EQ(novamente.value(novamente.size() - 1), QStringLiteral("fim")) << novamente.join(u'|').toStdString();
    QStringList sobras;
    const std::map<QString, QByteArray> depois = Estado(&sobras);
    EXPECT_TRUE(sobras.isEmpty()) << "the killed runs' temporary files are cleaned: " << sobras.join(u' ').toStdString();
    EXPECT_TRUE(depois.at(QStringLiteral("%T/LOG_ERROS.XML")).contains("RETENCAO B"));
    EXPECT_NE(depois.at(kPrefixoMarco + QStringLiteral("Empenhos.txt")),
              anterior.at(kPrefixoMarco + QStringLiteral("Empenhos.txt")));

    // A clean run of B from the database the first run left, with the
    // generator where the killed runs left it (its numbers are drawn outside
    // any transaction, by every run).
    inst.FechaConexoes();
    ASSERT_TRUE(QFile::remove(banco));
    ASSERT_TRUE(QFile::copy(bancoAnterior, banco));
    Despesa(*this, 6, "20/2016", 1, 501, "2016-03-15", "10.00");
    Sql(QStringLiteral("SET GENERATOR GEN_CONPLA_SAGRES_ID TO %1").arg(gerador).toUtf8().constData());
    QDir(saida).removeRecursively();
    QDir().mkpath(saida);
    const QStringList limpa = Processo("B");
    ASSERT_EQ(limpa.value(limpa.size() - 1), QStringLiteral("fim"));
    EXPECT_EQ(limpa, novamente) << "the same boxes";
    EXPECT_EQ(Estado(), depois);
}

} // namespace
