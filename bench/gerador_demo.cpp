#include "gerador_demo.h"

#include "platform/data/DataPacket.h"
#include "platform/fb/Attachment.h"

#include <QDate>

namespace gerador {

using namespace Qt::Literals::StringLiterals;

namespace {

// Generated in gerador_receita.cpp: budget revenue codes "1KKK.01.00" for K
// below 50 (court code "1KKK.01.00.E" for entity E of 8) and deduction court
// codes "95" + eight digits.
constexpr int kReceitas = 50;
constexpr int kEntidades = 8;

// A consortium the court has given no managing unit yet, and a budget unit
// without its court code that no ficha uses (so the export still runs).
void GeraCodigosAusentes(fb::Attachment &att)
{
    att.execute(u"INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (9, 'Consórcio Intermunicipal de Saúde', NULL)"_s);
    att.execute(u"INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) "
                "VALUES ('01', '099', '01', '00099', 'Secretaria Extraordinária de Projetos', NULL)"_s);
}

// The groupings the year's payroll liquidations use are already registered
// (in March, so the month's file has them): they get a name; the others are
// registered at the year's start.
void GeraAgrupamentosFolha(fb::Attachment &att, const Ano &ano)
{
    const char *const grupos[] = {"Efetivos", "Comissionados", "Contratados", "Inativos e Pensionistas",
                                  "Agentes Políticos"};
    int i = 0;
    for (const char *nome : grupos) {
        ++i;
        const QString codigo = QString::number(i).rightJustified(2, u'0');
        const QString descricao = QString::fromUtf8(nome);
        att.execute(u"UPDATE RURAD_TIPOFOLHA SET DESCRICAO = ? WHERE CODIGO = ?"_s, {descricao, codigo});
        att.execute(u"INSERT INTO RURAD_TIPOFOLHA (CODIGO, DESCRICAO, DATACAD) SELECT ?, ?, ? FROM RDB$DATABASE "
                    "WHERE NOT EXISTS (SELECT 1 FROM RURAD_TIPOFOLHA WHERE CODIGO = ?)"_s,
                    {codigo, descricao, QDate(ano.ano, 1, 2), codigo});
    }
}

// Every fifteenth commitment of the first quarter on a budget ficha is still
// to be paid.
void GeraAPagarOrcamentario(fb::Attachment &att, const Ano &ano)
{
    att.execute(uR"(INSERT INTO FIX_CALCULA_APAGAR (PKEMP, NEMPG, VADEM, DATA)
        SELECT E.PKEMP, E.NEMPG, E.VADEM, NULL FROM DESPES E INNER JOIN DESDIS F ON F.FICHA = E.FICHA
        WHERE F.EXTRA = 'N' AND E.VADEM > 0 AND MOD(E.PKEMP, 15) = 0
          AND E.DATAE BETWEEN DATE '%1-01-01' AND DATE '%1-03-31'
          AND NOT EXISTS (SELECT 1 FROM FIX_CALCULA_APAGAR A WHERE A.PKEMP = E.PKEMP))"_s.arg(ano.ano));
}

} // namespace

void CompletaDemo(fb::Attachment &att, const Ano &ano)
{
    GeraCodigosAusentes(att);
    GeraAgrupamentosFolha(att, ano);
    GeraAPagarOrcamentario(att, ano);
}

void GravaReceitasOrcamentariasTce(const QString &pasta)
{
    const auto campo = [](const char *nome) {
        return data::PacketField{QString::fromLatin1(nome), u"string"_s, QString(), 100, 0, false};
    };
    data::Packet tabela;
    tabela.fields = {campo("CODIGO"), campo("DESCRICAO"), campo("SUPERIOR"), campo("ESCRITURADA")};
    // Each revenue as a summary account with one account per entity under it;
    // every tenth revenue is missing from the court's table.
    for (int k = 0; k < kReceitas; ++k) {
        if (k % 10 == 9)
            continue;
        const QString raiz = u"1%1"_s.arg(k, 3, 10, QChar(u'0'));
        const QString sintetica = raiz + u"0000"_s;
        tabela.rows.push_back({sintetica, u"Receita %1"_s.arg(k), QString(), u"N"_s});
        for (int e = 1; e <= kEntidades; ++e)
            tabela.rows.push_back({raiz + u"0100"_s + QString::number(e), u"Receita %1 da entidade %2"_s.arg(k).arg(e),
                                   sintetica, u"S"_s});
    }
    // Deductions: all but the last few.
    for (int k = 0; k < kReceitas - 5; ++k)
        tabela.rows.push_back({u"95"_s + QString::number(k).rightJustified(8, u'0'), u"Dedução da receita %1"_s.arg(k),
                               QString(), u"S"_s});
    data::writePacketFile(tabela, pasta + u"RURAD_RECEITAORC_2014.XML"_s);
}

} // namespace gerador
