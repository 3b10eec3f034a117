/*
 * Checks, at a 1024x768 and a 1920x1080 main window, that the file generation work window opened
 * through the main window keeps enough rows, columns and whole texts in view after a run. A fake
 * registry writes one line per file and, for the files whose order matches a table row, logs that
 * row's error. The test then follows one path: it opens the window from a temporarily registered
 * factory, fills it, runs the generation, and measures the status list, the error grid and the
 * current entry pane.
 */
#include "../support/ColunasEmVista.h"
#include "TfrmGeraArquivoTXTTeste.h"

#include "foundation/TDMImg.h"
#include "foundation/TFrmPrincipalPB2015.h"
#include "foundation/TFrmPrincipalPB2015Menu.h"

#include <QHeaderView>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTableView>

namespace {

using sagres::ArquivoSagres;

// Entries as the writers log them: long subjects, keys, errors and solutions.
struct EntradaLog
{
    int ordem;
    const char *tipo;
    const char *id;
    const char *erro;
    const char *solucao;
};

// Six entries keyed by file order (2, 3, 7, 8, 14, 30). The grid is expected to hold exactly these
// rows, and kEntradas[0] and kEntradas[3] are checked by index below.
const EntradaLog kEntradas[] = {
    {2, "UNIDADE ORCAMENTARIA", "02001 - SECRETARIA MUNICIPAL DE EDUCAÇÃO E CULTURA",
     "TIPO DA NATUREZA JURÍDICA DA UNIDADE ORCAMENTARIA INVALIDO",
     "INFORME NESSE MÓDULO, NO MENU RELACIONAMENTO DAS TABELAS, RELACIONAMENTO DAS UNIDADES ORÇAMENTÁRIAS"},
    {3, "PROGRAMAS", "0012 - GESTÃO DA POLÍTICA DE SAÚDE",
     "PROGRAMA COM MAIS DE UM TEXTO DE OBJETIVOS: FOI ENVIADO SÓ O PRIMEIRO EM ORDEM DE CADASTRO",
     "DEIXE UM SÓ TEXTO DE OBJETIVOS DO PROGRAMA NO MODULO PPA/LDO MENU CADASTRO, TABELA DE PROGRAMAS"},
    {7, "CADASTRO DE CONTA BANCÁRIA", "BANCO 001 AGÊNCIA 1234-5 CONTA 98765-4", "NUMERO DA AGENCIA INVALIDO",
     " VERIFIQUE O NÚMERO DA CONTA, POIS A INFORMAÇÃO NÃO PARECER SER VALIDA, INFORME NO MODULO CONTAS MENU CONTAS "
     "CORRENTES, MANUTENCAO"},
    {8, "RELACIONAMENTO CONTA CORRENTE - FONTE PAGADORA", "CONTA 98765-4 / FONTE 1001",
     "FONTE DE RECURSO SEM CÓDIGO DO TRIBUNAL", "INFORME NO MODULO CONTAS MENU CADASTRO AUXILIARES, TABELA DA DESPESA"},
    {14, "EMPENHOS", "000123/2016", "CPF/CNPJ DO CREDOR INVALIDO",
     "INFORME NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES"},
    {30, "CONCILIAÇÃO BANCÁRIA", "CONTA 12345-6", "CODIGO DA CONTA CONTABIL INVALIDO",
     "INFORME NO MODULO CONTAS MENU CONTAS CORRENTES, MANUTENCAO"},
};

class TelaGeracaoTest : public JanelaGeracaoTest, public ::testing::WithParamInterface<QSize>
{
};

// The window as the main window shows it on the screen after a run whose
// entries have long subjects, keys and texts, with the share of the panes
// that a window opened before left behind.
TEST_P(TelaGeracaoTest, AfterARunSixFilesAndFourEntriesAreInViewFromTheFirstAndNoTextIsCut)
{
    std::vector<std::string> chamadas;
    // For each file, the callback writes one line and then logs every entry whose ordem equals
    // that file's order, so files with no match produce no error.
    auto registro = falsos::Registro(chamadas, [](ArquivoSagres &a) {
        falsos::UmaLinha(a);
        for (const EntradaLog &e : kEntradas)
            if (e.ordem == a.entrada().ordem)
                a.erro(e.ordem, QString::fromUtf8(e.tipo), QString::fromUtf8(e.id), QString::fromUtf8(e.erro),
                       QString::fromUtf8(e.solucao));
    });
    modulo = std::make_unique<foundation::Tdm>();
    foundation::TDMImg imagens;
    foundation::TFrmPrincipalPB2015 principal;
    // Clears any maximized or full-screen state so that the requested size from the parameter
    // actually takes effect.
    principal.setWindowState(Qt::WindowNoState);
    principal.setGeometry(QRect(QPoint(0, 0), GetParam()));
    principal.show();
    // The factory captures the local registro by reference, so it is registered only long enough
    // to open the window.
    foundation::RegistraJanelaTrabalho(foundation::kGeraArquivos,
                                       [&]() -> QWidget * { return new sagres::TfrmGeraArquivoTXT(registro); });
    principal.AbreJanelaTrabalho(foundation::kGeraArquivos);
    // Unregistering right away keeps a later open from calling a factory whose captured registro
    // no longer exists.
    foundation::RegistraJanelaTrabalho(foundation::kGeraArquivos, nullptr);
    ASSERT_NE(principal.JanelaTrabalhoAtiva(), nullptr);
    raiz = principal.JanelaTrabalhoAtiva()->widget();
    Preenche(3);

    Gera();

    auto *lista = C<QTreeWidget>("lstStatus");
    ASSERT_EQ(lista->topLevelItemCount(), 37);
    EXPECT_GE(LinhasEmVista(*lista), 6) << "status list " << lista->viewport()->height() << " high";
    EXPECT_EQ(lista->currentItem(), lista->topLevelItem(1)) << "the first file with errors is the current row";
    EsperaColunasEmVista(lista, sagres::kColunaArquivoGeradoEm);
    // The true argument is passed through to EsperaTextosInteiros for the status list; the grid
    // gets no such check here.
    EsperaTextosInteiros(lista, true);

    auto *grade = C<QTableView>("DBGridLog");
    ASSERT_EQ(grade->model()->rowCount(), int(std::size(kEntradas)));
    EXPECT_GE(LinhasEmVista(*grade), 4) << "error grid " << grade->viewport()->height() << " high";
    EsperaColunasEmVista(grade, 5);

    // The entry chosen is read whole beside the grid, without scrolling.
    auto *atual = C<QTextBrowser>("edErroAtual");
    EXPECT_GT(atual->width(), 0);
    // simplified() collapses whitespace on both sides, so the padded solution text of order 7 and
    // any line wrapping in the browser still match.
    const QString texto = atual->toPlainText().simplified();
    for (const char *parte : {kEntradas[0].tipo, kEntradas[0].id, kEntradas[0].erro, kEntradas[0].solucao})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(parte).simplified())) << parte;
    // A vertical scroll maximum of 0 means the whole entry fits in the pane without scrolling.
    EXPECT_EQ(atual->verticalScrollBar()->maximum(), 0);
    // Selecting grid row 3 must refresh the pane to that row's entry, which is kEntradas[3] if the
    // grid keeps the order of the log.
    grade->selectRow(3);
    EXPECT_TRUE(atual->toPlainText().simplified().contains(QString::fromUtf8(kEntradas[3].tipo)));
}

// Each size runs as its own test, and the name generator labels it width x height, for example
// 1024x768.
INSTANTIATE_TEST_SUITE_P(Telas, TelaGeracaoTest, ::testing::Values(QSize(1024, 768), QSize(1920, 1080)),
                         [](const auto &info) {
                             return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });

} // namespace
