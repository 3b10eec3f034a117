/*
 * Fills the test database for the bank-account writers and builds the lines their output must
 * match. The constructor registers entity 3 under managing unit 201003 in two places: the run
 * context and TABEMPRESA. Insere and Movimento add DESCON and ORDCAI rows through Sql, which binds
 * the given values to the question marks in order. The Linha functions describe each expected line
 * as a list of fields, each with a name, a kind, a width and the exact text expected there. Each
 * of these four lines ends in six zeros.
 */
#include "BancosTeste.h"

using namespace Qt::Literals::StringLiterals;

EscritoresBancos::EscritoresBancos()
{
    // The context map and the table row both carry 201003, so the code written for entity 3 and
    // the code the database holds for it agree.
    m_ctx.gestoras.insert(3, u"201003"_s);
    Sql(u"INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (3, 'FUNDO MUNICIPAL', 201003)"_s);
}

void EscritoresBancos::Insere(const ContaBancaria &c) const
{
    // The value list must follow the column list one for one, since each question mark is bound by
    // position.
    Sql(u"INSERT INTO DESCON (CONTA, BANCO, AGENCIA, RECUR, EMPRESA, DATA_ENCERRA, BALCO, BALCO_TCE, VINGRUPO, "
        "VINCODIGO, DTLAN, SALDOINICIAL, DT_INSERIR) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
        {c.CONTA, c.BANCO, c.AGENCIA, c.RECUR, c.EMPRESA, c.DATA_ENCERRA, c.BALCO, c.BALCO_TCE, c.VINGRUPO,
         c.VINCODIGO, c.DTLAN, c.SALDOINICIAL, c.DT_INSERIR});
}

void EscritoresBancos::Movimento(const QString &conta, const QDate &data, const fb::Value &credito,
                                 const fb::Value &debito) const
{
    Sql(u"INSERT INTO ORDCAI (CONTA, DTLAN, CREDI, DEBIT) VALUES (?, ?, ?, ?)"_s, {conta, data, credito, debito});
}

void EscritoresBancos::Sql(const QString &sql, const std::vector<fb::Value> &valores) const
{
    // Values are added in the order of the vector. An empty vector, the default, runs the
    // statement with no bindings.
    fb::Params parametros;
    for (const fb::Value &v : valores)
        parametros.add(v);
    m_conexao->execute(sql, parametros);
}

LinhaEsperada LinhaCadastroConta(const QString &ug, const QString &conta, const QString &encerrada,
                                 const QString &banco, const QString &agencia, const QString &titulo)
{
    return LinhaEsperada({
        {"unidade gestora", "UG", 6, ug},
        {"conta bancaria", "numerico", 12, conta},
        {"encerramento", "bruto", 1, encerrada},
        {"banco", "numerico", 3, banco},
        {"agencia", "numerico", 6, agencia},
        {"titulo da conta", "texto", 60, Branco(titulo, 60)},
        {"zeros", "zeros", 6, u"000000"_s},
    });
}

LinhaEsperada LinhaFonte(const QString &ug, const QString &conta, const QString &fonte)
{
    return LinhaEsperada({
        {"unidade gestora", "UG", 6, ug},
        {"conta bancaria", "numerico", 12, conta},
        {"fonte de recurso", "bruto", 2, fonte},
        {"zeros", "zeros", 6, u"000000"_s},
    });
}

LinhaEsperada LinhaRelacionamento(const QString &ug, const QString &contaContabil, const QString &codigo)
{
    return LinhaEsperada({
        {"unidade gestora", "numerico", 6, ug},
        {"conta contabil do TCE", "bruto", 25, contaContabil},
        {"codigo do TCE", "numerico", 8, codigo},
        {"zeros", "zeros", 6, u"000000"_s},
    });
}

LinhaEsperada LinhaSaldo(const QString &ug, const QString &conta, const QString &saldo)
{
    return LinhaEsperada({
        {"unidade gestora", "UG", 6, ug},
        {"conta bancaria", "numerico", 12, conta},
        {"saldo", "valor", 16, saldo},
        {"zeros", "zeros", 6, u"000000"_s},
    });
}
