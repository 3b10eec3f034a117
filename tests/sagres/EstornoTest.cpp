#include "EmpenhosTeste.h"

#include "sagres/Empenhos.h"

using namespace sagres;
using namespace Qt::Literals::StringLiterals;

namespace {

// The annulments of the month: the number of the commitment they reverse,
// their own number, the amount without its sign, the reason and whether the
// commitment was liquidated. Commitments, other months, extra-budget fichas
// and other managing units stay out.
TEST_F(EscritoresEmpenho, EstornosDoMesComValorSemSinal)
{
    Insere({});
    Despesa parcial;
    parcial.PKEMP = 2, parcial.NEMPG = u"16/2014"_s, parcial.PKEMPA = 1, parcial.VADEM = u"-150.00"_s;
    parcial.DATAE = QDate(2014, 3, 20), parcial.PRODU = u"Anulação parcial - erro de digitação"_s;
    Insere(parcial);
    Despesa liquidado;
    liquidado.PKEMP = 3, liquidado.NEMPG = u"17/2014"_s, liquidado.PKEMPA = 1, liquidado.VADEM = u"-84.99"_s;
    liquidado.DATAE = QDate(2014, 3, 31), liquidado.PRODU = fb::Value(), liquidado.DTLIQ = QDate(2014, 3, 12);
    Insere(liquidado);
    Despesa longo;   // no commitment it reverses; a reason over 120 characters, with line breaks
    longo.PKEMP = 4, longo.NEMPG = u"18/2014"_s, longo.VADEM = u"-1000000.5"_s, longo.DATAE = QDate(2014, 3, 1);
    longo.PRODU = QString(100, u'x') + u"\r\n"_s + QString(30, u'y');
    Insere(longo);
    int pk = 5;
    for (const auto &[ficha, data] : {std::pair{30, QDate(2014, 3, 5)}, std::pair{40, QDate(2014, 3, 5)},
                                      std::pair{10, QDate(2014, 4, 1)}, std::pair{10, QDate(2014, 2, 28)}}) {
        Despesa fora;
        fora.PKEMP = pk, fora.NEMPG = u"9%1/2014"_s.arg(pk), fora.FICHA = ficha, fora.DATAE = data;
        fora.VADEM = u"-1"_s, fora.PKEMPA = 1;
        Insere(fora);
        ++pk;
    }

    Executa(u"Estorno"_s);

    EstornoEsperado e1;
    e1.numeroEstorno = u"0152014"_s, e1.numero = u"0162014"_s, e1.data = u"20032014"_s;
    e1.valor = u"0000000000150,00"_s, e1.motivo = u"ANULACAO PARCIAL  ERRO DE DIGITACAO"_s, e1.liquidado = u"N"_s;
    EstornoEsperado e2;
    e2.numeroEstorno = u"0152014"_s, e2.numero = u"0172014"_s, e2.data = u"31032014"_s;
    e2.valor = u"0000000000084,99"_s, e2.motivo = u"NAO INFORMADO"_s, e2.liquidado = u"S"_s;
    EstornoEsperado e3;
    e3.numeroEstorno = u"0000000"_s, e3.numero = u"0182014"_s, e3.data = u"01032014"_s;
    e3.valor = u"0000001000000,50"_s, e3.motivo = QString(100, u'X') + QString(20, u'Y'), e3.liquidado = u"N"_s;

    EXPECT_TRUE(ConfereArquivo(Arquivo(u"Estorno.txt"_s), 180, {e1.linha(), e2.linha(), e3.linha()}));
    EXPECT_EQ(Log(), std::vector<EntradaLog>{});
    EXPECT_EQ(m_status.eventos.at(m_status.eventos.size() - 2), "estado 1 com colunas");
}

TEST_F(EscritoresEmpenho, EstornoConsolidadoDeOutraUnidadeGestora)
{
    Despesa outraUnidade;
    outraUnidade.FICHA = 40, outraUnidade.VADEM = u"-2.00"_s;
    Insere(outraUnidade);
    m_ctx.janela.chConsolidado = true;

    Executa(u"Estorno"_s);

    EstornoEsperado esperado;
    esperado.ug = u"201009"_s, esperado.numeroEstorno = u"0000000"_s, esperado.numero = u"0152014"_s;
    esperado.data = u"10032014"_s, esperado.valor = u"0000000000002,00"_s;
    esperado.motivo = u"AQUISICAO DE MATERIAL DE EXPEDIENTE"_s, esperado.liquidado = u"N"_s;
    EXPECT_TRUE(ConfereArquivo(Arquivo(u"Estorno.txt"_s), {esperado.linha()}));
}

} // namespace

// The reason is "NAO INFORMADO" only when the commitment has no history; one
// that the cleaning empties goes blank, and what is left is cut to 120.
TEST(MotivoEstorno, SoOHistoricoAusenteEhNaoInformado)
{
    const struct {
        QString PRODU;
        QString motivo;
    } casos[] = {
        {QString(), u"NAO INFORMADO"_s},
        {u"   "_s, QString()},
        {u"\r\n"_s, QString()},
        {u"\"-\""_s, QString()},
        {u"Erro no valor"_s, u"ERRO NO VALOR"_s},
        {QString(130, u'a'), QString(120, u'A')},
    };
    for (const auto &c : casos)
        EXPECT_EQ(MotivoEstorno(c.PRODU).trimmed(), c.motivo) << c.PRODU.toStdString();
}
