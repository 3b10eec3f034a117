#include "TfrmGeraArquivoTXTTeste.h"

#include "sagres/RegistroSagres.h"

#include <algorithm>

namespace {

using sagres::ArquivoSagres;

// A March run whose revenue relation finds an exported ficha without its
// court code: the user is told, the files before and after it are written and
// listed, the earlier file's error stays in the log beside the ficha's, and
// the run ends with errors.
TEST_F(JanelaGeracaoTest, FichaSemCodigoDoTceNaoApagaAExecucaoQueTerminaComErro)
{
    Sql("INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES ('1.1.1', 'DEPOSITOS', 'S')");
    Sql("INSERT INTO EXTRA (EXTRA, EMPRESA, BALCO_TCE) VALUES (5, 1, '218810101')");
    Sql("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, EXP_TCE, COD_TCE, BALCO, FICHA_EXTRA) "
        "VALUES (101, 1, '1.1.1', 'S', 'S', NULL, '2188101', 5)");
    Sql("INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, EXP_TCE, COD_TCE, BALCO, FICHA_EXTRA) "
        "VALUES (201, 1, '02001', 'S', 'S', '4.01', '2188201', 5)");
    // File 1 writes a line with a failed check; files 7 to 10 are the registry's own.
    std::vector<std::string> chamadas;
    std::vector<sagres::EntradaRegistro> registro = falsos::Registro(chamadas, falsos::LinhaComErro, {1});
    for (sagres::EntradaRegistro &e : registro)
        if (e.ordem >= 7 && e.ordem <= 10)
            e.corpo = sagres::RegistroSagres()[std::size_t(e.ordem - 1)].corpo;
    Abre(std::move(registro));
    Preenche(3);

    Gera();

    ASSERT_EQ(seams.messages.size(), 2u);
    EXPECT_EQ(seams.messages[0].caption, QStringLiteral("ATENÇÃO"));
    EXPECT_TRUE(seams.messages[0].text.startsWith(
        QStringLiteral("Existem Registro Sem Relacionamento de Receita Extra \r\r")));
    EXPECT_EQ(seams.messages[1].text,
              QStringLiteral("Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!"));
    EXPECT_TRUE(C("btnVisualizar")->isVisible());

    const std::vector<std::string> linhas = Linhas();
    ASSERT_EQ(linhas.size(), sagres::RegistroSagres().size());
    EXPECT_EQ(linhas[0], "201001032016Orcamento.txt 0");
    // Stopped by its check, the file has no line but shows the error.
    EXPECT_EQ(linhas[8], "201001032016RelacionamentoReceitaExtra.txt 0");
    EXPECT_EQ(linhas[9], "201001032016RelacionamentoDespesaExtra.txt 1");
    EXPECT_EQ(LeArquivo(pastaSaida + QStringLiteral("201001032016RelacionamentoReceitaExtra.txt")), QByteArray());
    EXPECT_EQ(LeArquivo(pastaSaida + QStringLiteral("201001032016RelacionamentoDespesaExtra.txt")),
              QByteArray("201001") + QByteArray(16, '0') + "218810101" + "00000401" + "000000\r\n");

    data::DataSet &log = janela->Log().cdsXML_Erros();
    std::vector<std::string> entradas;
    for (log.first(); !log.eof(); log.next())
        entradas.push_back((log.fieldByName(QStringLiteral("TIPO")).asString().trimmed() + u'|'
                            + log.fieldByName(QStringLiteral("ID")).asString().trimmed())
                               .toStdString());
    std::sort(entradas.begin(), entradas.end());
    EXPECT_EQ(entradas, (std::vector<std::string>{"RELACIONAMENTO RECEITA EXTRA|2188101", "TESTE|Orcamento"}));
}

} // namespace
