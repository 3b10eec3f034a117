#include "gerador_casos.h"

#include "gerador_municipio.h"

#include "platform/fb/Attachment.h"

#include <QDate>

namespace gerador {

using namespace Qt::Literals::StringLiterals;

namespace {

// Keys past every generated one.
constexpr int kPrimeiroEmpenhoDosCasos = 9900001;

// The second row of a decree of the month, as the host lets it be typed.
void DuplicaDecreto(fb::Attachment &att, const QDate &dia)
{
    att.execute(u"INSERT INTO CADDECRETO (DECRETO, LEI, DTLAN) SELECT FIRST 1 DECRETO, LEI, DTLAN FROM CADDECRETO "
                "WHERE DTLAN >= ? AND DTLAN < ? ORDER BY DECRETO"_s,
                {dia, dia.addMonths(1)});
}

// Entity 1's authoriser with the entity stored "01", and one of entity 3
// registered in the month.
void GeraOrdenadoresDoMes(fb::Attachment &att, const QDate &dia)
{
    const QString sql = u"INSERT INTO RURAD_ORDENADOR (CODIGO, UNIDADE, NOME, DTPRESTACAO) VALUES (?, ?, ?, ?)"_s;
    att.execute(sql, {u"52998224725"_s, u"01"_s, u"Ordenador com a entidade em dois dígitos"_s, dia.addDays(4)});
    att.execute(sql, {u"11144477735"_s, u"3"_s, u"Ordenador registrado no mês"_s, dia.addDays(9)});
}

// Supplier 1 commits in entity 1 (ficha 8) and in entity 3 (ficha 2), both of
// the managing unit.
void GeraFornecedorEmDuasEntidades(fb::Attachment &att, const QDate &dia)
{
    for (const auto &[pk, ficha] : {std::pair{kPrimeiroEmpenhoDosCasos, 8}, std::pair{kPrimeiroEmpenhoDosCasos + 1, 2}})
        att.execute(u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, VINGRUPO, VINCODIGO, CATEC, CATEGORIA, GRUPO, "
                    "MODALIDADE, ELEMENTO, DESDOBRO, TPEM, DATAE, VADEM, PRODU) "
                    "SELECT ?, ?, ?, 1, VINGRUPO, VINCODIGO, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, "
                    "'OR', ?, 1500.00, 'Fornecedor com empenhos em duas entidades' FROM DESPES WHERE PKEMP = 1"_s,
                    {pk, QString::number(pk), ficha, dia.addDays(6)});
}

// Two carried-over payments whose keys have eight digits.
void GeraPagamentosDeOitoDigitos(fb::Attachment &att, const QDate &dia)
{
    for (int id : {50000601, 50000603})
        att.execute(u"INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NEMPG, NUMSUB, DTLAN, VALOR, CONTA, CHEQN, EMPRESA) "
                    "SELECT FIRST 1 ?, R.PKEMP, R.NEMPG, 1, ?, 25.00, R.CONTA, NULL, R.EMPRESA "
                    "FROM RATEIO_PAGAMENTO R INNER JOIN DESPES D ON D.PKEMP = R.PKEMP "
                    "INNER JOIN DESDIS S ON S.FICHA = D.FICHA "
                    "WHERE S.EXTRA = 'S' AND S.BALCO LIKE '3211%' AND R.VALOR > 0 ORDER BY R.ID"_s,
                    {id, dia.addDays(11)});
}

// Register rows exported in the month: a few budget units, programmes,
// actions and dotations, and the payroll groupings.
void GeraCadastrosDoMes(fb::Attachment &att, const QDate &dia)
{
    att.execute(u"UPDATE TABUNIDADE SET DT_INSERIR = ? WHERE MOD(CAST(CODLO AS INTEGER), 8) = 3"_s, {dia});
    att.execute(u"UPDATE TABPROGRAMA SET DT_INSERIR = ? WHERE MOD(CAST(PROGRAMA AS INTEGER), 10) = 3"_s, {dia});
    att.execute(u"UPDATE TABPROJATIV SET DT_INSERIR = ? WHERE MOD(CAST(PROJATIV AS INTEGER), 25) = 3"_s, {dia});
    att.execute(u"UPDATE DESDIS SET DT_INSERIR = ? WHERE MOD(FICHA, 25) = 3 AND EXTRA = 'N'"_s, {dia});
    att.execute(u"INSERT INTO RURAD_TIPOFOLHA (CODIGO, DESCRICAO, DATACAD) "
                "SELECT DISTINCT TCMCE_TIPOFOLHA, 'Folha de pagamento ' || TCMCE_TIPOFOLHA, ? FROM FIX_VIEWLIQ "
                "WHERE TCMCE_TIPOFOLHA IS NOT NULL"_s,
                {dia.addDays(1)});
}

} // namespace

void GeraCasosDoHost(fb::Attachment &att, const Ano &ano)
{
    const QDate dia(ano.ano, kMesDosCasos, 1);
    DuplicaDecreto(att, dia);
    GeraOrdenadoresDoMes(att, dia);
    GeraFornecedorEmDuasEntidades(att, dia);
    GeraPagamentosDeOitoDigitos(att, dia);
    GeraCadastrosDoMes(att, dia);
}

} // namespace gerador
