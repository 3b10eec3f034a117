#include "ContextoTeste.h"

#include "sagres/RegistroSagres.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace sagres;
using namespace Qt::Literals::StringLiterals;

namespace {

TEST(RegistroSagres, TrintaESeteArquivosNaOrdemDaGeracao)
{
    const auto &registro = RegistroSagres();
    ASSERT_EQ(registro.size(), 37u);
    QSet<QString> escritores, arquivos;
    for (std::size_t i = 0; i < registro.size(); ++i) {
        EXPECT_EQ(registro[i].ordem, int(i + 1));
        EXPECT_TRUE(registro[i].arquivo.endsWith(u".txt"_s)) << registro[i].arquivo.toStdString();
        escritores.insert(registro[i].escritor);
        arquivos.insert(registro[i].arquivo.toUpper());
    }
    EXPECT_EQ(escritores.size(), 37);
    EXPECT_EQ(arquivos.size(), 37);   // distinct also where the disk ignores case
}

TEST(RegistroSagres, LegendasExatasComBrancosAoFim)
{
    const struct { int ordem; QString escritor, arquivo, legenda; } casos[] = {
        {1, u"Orcamento"_s, u"Orcamento.txt"_s, u"1. ORCAMENTO"_s},
        {4, u"Acao"_s, u"Acao.txt"_s, u"4. AÇÃO"_s},
        {7, u"CadastroContas"_s, u"CadastroContaBancaria.txt"_s, u"8. CADASTRO DE CONTA BANCÁRIA"_s},
        {11, u"ReceitaPrevista"_s, u"ReceitaPrevista.txt"_s, u"13. RECEITA PREVISTA "_s},
        {13, u"Decretos"_s, u"DecretoseOficios.txt"_s, u"15. DECRETOS E OFICIOS"_s},
        {14, u"Empenhos"_s, u"Empenhos.txt"_s, u"16. EMPENHOS "_s},
        {28, u"EstornoPagamentoRestos"_s, u"EstornoPagamentoRestos.txt"_s, u"30. ESTORNO PAGAMENTOS RESTO "_s},
        {34, u"LancamentoContabil"_s, u"LancamentoContabil.txt"_s, u"34. LANCAMENTO CONTABIL"_s},
        {37, u"CodigoAgrupamentoFolhaPagamento"_s, u"CodigoAgrupamentoFolhaPagamento.txt"_s,
         u"46. CÓDIGO AGRUPAMENTO FOLHA PAGAMENTO "_s},
    };
    for (const auto &c : casos) {
        const EntradaRegistro &e = RegistroSagres().at(std::size_t(c.ordem - 1));
        EXPECT_EQ(e.escritor, c.escritor);
        EXPECT_EQ(e.arquivo, c.arquivo);
        EXPECT_EQ(e.legenda, c.legenda) << c.escritor.toStdString();
    }
}

} // namespace
