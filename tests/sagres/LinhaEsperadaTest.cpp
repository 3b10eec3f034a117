/*
 * Checks LinhaEsperada itself. A mismatch must name the line, column and field, with both slices
 * in hex. ConfereArquivo must want CR LF after each line and nothing more. A value of the wrong
 * width must fail the test while the line is built.
 */
#include "LinhaEsperada.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

LinhaEsperada Exemplo()
{
    return LinhaEsperada({
        {"unidade gestora", "UG", 6, u"201001"_s},
        {"nome", "texto", 5, u"AÇÃO "_s},
        {"zeros", "zeros", 6, u"000000"_s},
    });
}

// The helper is what every writer's test relies on to point at a wrong field.
TEST(LinhaEsperada, DiferencaApontaLinhaColunaCampoEBytes)
{
    // The first differing byte is at index 7, printed as column 8. UG covers positions 1 to 6, so
    // the name field, 7 to 11, holds it.
    const auto resultado = Exemplo().confere(u"201001ACAO 000000"_s, 3);
    ASSERT_FALSE(resultado);
    const std::string texto = resultado.message();
    EXPECT_NE(texto.find("linha 3, coluna 8"), std::string::npos) << texto;
    EXPECT_NE(texto.find("campo nome (texto, posições 7 a 11)"), std::string::npos) << texto;
    EXPECT_NE(texto.find("41 C7 C3 4F 20"), std::string::npos) << texto;
    EXPECT_NE(texto.find("41 43 41 4F 20"), std::string::npos) << texto;

    EXPECT_TRUE(Exemplo().confere(u"201001AÇÃO 000000"_s));
    // The extra byte sits at index 17, past the 17 expected, so no field covers it and the message
    // reports it as beyond the last field.
    EXPECT_FALSE(Exemplo().confere(u"201001AÇÃO 0000001"_s));
}

TEST(LinhaEsperada, ArquivoExigeCrLfEmCadaLinha)
{
    const QByteArray linha = Exemplo().bytes();
    EXPECT_TRUE(ConfereArquivo(linha + "\r\n" + linha + "\r\n", {Exemplo(), Exemplo()}));
    EXPECT_FALSE(ConfereArquivo(linha + "\n", {Exemplo()}));
    EXPECT_FALSE(ConfereArquivo(linha + "\r\n\r\n", {Exemplo()}));
}

TEST(LinhaEsperada, ValorComLarguraErradaEhFalhaDoTeste)
{
    // "14" has 2 characters against width 4, so the constructor calls ADD_FAILURE, a nonfatal
    // failure.
    EXPECT_NONFATAL_FAILURE(LinhaEsperada({{"ano", "ano", 4, u"14"_s}}), "campo ano (ano)");
}

} // namespace
