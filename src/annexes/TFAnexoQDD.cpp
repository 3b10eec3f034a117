/*
 * Lays out the expense detail table: Comando sums the commitments dated up to the month's end per
 * ficha and expense category, and Corpo nests the rows by power, budget unit and functional
 * program, each level opening with a heading whose sums cover its whole run, then a TOTAL. A row
 * carries one amount, VADEM; ValoresPorTipo places it in the Projeto, Atividade or Op. Especial
 * column by the project/activity's TIPO and Valores repeats it as TOTAL. These four columns aren't
 * result columns, so Somas rebuilds them row by row instead of summing fields of Dados.
 */
#include "annexes/TFAnexoQDD.h"

#include "platform/report/Paginator.h"

namespace annexes {
namespace {

using report::Align;
using report::Band;

// cValores is the first of the four value columns: Projeto, Atividade, Op. Especial and TOTAL.
enum { cFicha, cCodigo, cEspecificacao, cValores };

// VAL_PROJETO, VAL_ATIVIDADE, VAL_OPESPECIAL and VADEM of a row.
std::vector<fb::Decimal> Valores(const Dados &d, int r)
{
    const fb::Decimal vadem = d.Valor(r, QStringLiteral("VADEM"));
    // A TIPO outside 1 to 4 leaves the three split columns unset, so TOTAL can exceed their sum.
    std::vector<fb::Decimal> v = ValoresPorTipo(d.Texto(r, QStringLiteral("TIPO")), vadem);
    v.push_back(vadem);
    return v;
}

std::vector<fb::Decimal> Somas(const Dados &d, report::Range linhas)
{
    // Four entries whatever the range. Example: a TIPO 1 row of 100 and a TIPO 3 row of 40 add 100
    // to the first sum, 40 to the third and 140 to the fourth.
    std::vector<fb::Decimal> somas(4);
    for (int r = linhas.first; r < linhas.last; ++r) {
        const std::vector<fb::Decimal> v = Valores(d, r);
        for (size_t i = 0; i < somas.size(); ++i)
            somas[i] = somas[i] + v[i];
    }
    return somas;
}

// A group's first line: its code, its name and its sums, worked out over the
// whole group before its rows are printed.
Band Cabecalho(const Grade &g, const Dados &d, report::Range grupo, const char *codigo, const char *nome)
{
    return CabecalhoGrupo(g, g.Celula(cCodigo, 0.6, 3.8), d.Texto(grupo.first, QLatin1String(codigo)), Align::Right,
                          g.Celula(cEspecificacao, 0.6, 3.8), d.Nome(grupo.first, QLatin1String(nome)), cValores,
                          Somas(d, grupo), kFonteTotal, true);
}

Band Detalhe(const Grade &g, const Dados &d, int r)
{
    Band band(kAlturaDetalhe);
    // The ficha is padded to four decimal digits, as CodigoExtra does for the extra-budget
    // annexes.
    band.text(g.Celula(cFicha, 0.2, 3), QStringLiteral("%1").arg(d.Inteiro(r, QStringLiteral("FICHA")), 4, 10,
                                                                  QLatin1Char('0')),
              kFonteDetalhe, Align::Right)
        .text(g.Celula(cCodigo, 0.2, 3), d.Texto(r, QStringLiteral("CATEC")), kFonteDetalhe, Align::Right)
        .text(g.Celula(cEspecificacao, 0.2, 3), d.Nome(r, QStringLiteral("CATEGORIA")), kFonteDetalhe);
    g.Valores(band, cValores, Valores(d, r), kFonteDetalhe, 0.2, 3, true);
    return band;
}

} // namespace

// Three entries: TIPO "1" fills the first, "2" the second, "3" or "4" the third; the match is
// exact text, so "01" or " 1" fills none. Example: TIPO "4" with 250 puts 250 in the third entry
// only.
std::vector<fb::Decimal> ValoresPorTipo(const QString &tipo, const fb::Decimal &valor)
{
    std::vector<fb::Decimal> v(3);
    if (tipo == QLatin1String("1"))
        v[0] = valor;
    else if (tipo == QLatin1String("2"))
        v[1] = valor;
    else if (tipo == QLatin1String("3") || tipo == QLatin1String("4"))
        v[2] = valor;
    return v;
}

QString TFAnexoQDD::Titulo() const
{
    return QStringLiteral("QUADRO DE DETALHAMENTO DA DESPESA (EXECUÇÃO)");
}

Grade TFAnexoQDD::Colunas() const
{
    return Grade({{14, QStringLiteral("Ficha")},
                  {30, QStringLiteral("Código")},
                  {120.3, QStringLiteral("ESPECIFICAÇÃO")},
                  {30, QStringLiteral("Projeto")},
                  {30, QStringLiteral("Atividade")},
                  {30, QStringLiteral("Op. Especial")},
                  {30, QStringLiteral("TOTAL")}});
}

// There is no lower date bound: every commitment dated up to :FIMMES counts. The ORDER BY leads
// with PODER, CODLO and CFPRO, the keys Corpo groups on, so each group is one run.
QString TFAnexoQDD::Comando() const
{
    // Every commitment counts, annulments included, so a ficha shows its net amount.
    // Every join is a left join: a missing ficha, unit, project/activity,
    // category or power leaves its code and name out ("NÃO INFORMADO"), not
    // the amounts, so the consolidated table adds up to the commitments of
    // the period on fichas not known as extra-budget.
    return QStringLiteral("SELECT DD.FICHA, DD.PODER, PD.NOME AS NPODER, DD.CODLO, TU.NOME AS LOCAL, DD.CFPRO, "
                          "TP.NOME, DD.PROJATIV, DP.CATEC, CT.NOME AS CATEGORIA, TP.TIPO, "
                          "SUM(DP.VADEM) VADEM "
                          "FROM DESPES DP "
                          "LEFT JOIN DESDIS DD ON DP.FICHA = DD.FICHA "
                          "LEFT JOIN TABUNIDADE TU ON TU.PODER = DD.PODER AND TU.ORGAO = DD.ORGAO "
                          "AND TU.UNIDADE = DD.UNIDADE "
                          "LEFT JOIN TABPROJATIV TP ON TP.PROJATIV = DD.PROJATIV "
                          "LEFT JOIN TABCATEC CT ON CT.CATEC = DP.CATEC "
                          "LEFT JOIN TABPODER PD ON PD.PODER = DD.PODER "
                          "WHERE (DP.DATAE <= :FIMMES) "
                          "AND (DD.EXTRA IS DISTINCT FROM 'S') ")
        + CondicaoEntidade(QStringLiteral("DD.EMPRESA"))
        + QStringLiteral("GROUP BY DD.FICHA, DD.PODER, PD.NOME, DD.CODLO, TU.NOME, DD.CFPRO, TP.NOME, DD.PROJATIV, "
                         "DP.CATEC, CT.NOME, TP.TIPO "
                         "ORDER BY DD.PODER,  DD.CODLO, DD.CFPRO, DP.CATEC, DD.FICHA");
}

void TFAnexoQDD::Corpo(report::Paginator &p, const Grade &g, const Dados &d) const
{
    for (const report::Range poder : report::groupRuns(d.Todas(), d.Chave("PODER"))) {
        p.beginGroup();
        // The heading's sums are worked out by Somas over the whole run when the band is built, so
        // each level shows its totals above its rows and closes with no total band.
        p.add(kAlturaGrupo, [&g, &d, poder] { return Cabecalho(g, d, poder, "PODER", "NPODER"); });
        for (const report::Range unidade : report::groupRuns(poder, d.Chave("CODLO"))) {
            p.beginGroup();
            p.add(kAlturaGrupo, [&g, &d, unidade] { return Cabecalho(g, d, unidade, "CODLO", "LOCAL"); });
            for (const report::Range funcional : report::groupRuns(unidade, d.Chave("CFPRO"))) {
                p.beginGroup();
                p.add(kAlturaGrupo, [&g, &d, funcional] { return Cabecalho(g, d, funcional, "CFPRO", "NOME"); });
                for (int r = funcional.first; r < funcional.last; ++r)
                    p.add(kAlturaDetalhe, [&g, &d, r] { return Detalhe(g, d, r); });
                p.endGroup();
            }
            p.endGroup();
        }
        p.endGroup();
    }
    // Summed over every row, all powers included.
    p.add(kAlturaTotalGeral, [&g, &d] {
        return TotalGeral(g, cFicha, cEspecificacao, QStringLiteral("TOTAL"), cValores, Somas(d, d.Todas()));
    });
}

} // namespace annexes
