/*
 * Declares the bank-account fixture and the line builders, and also gives their bodies inline. A
 * test derived from EscritoresBancos gets entity 3 registered at construction. It then describes
 * each account as a ContaBancaria, changing only the fields it cares about, and passes it to
 * Insere. It adds cash-book movements with Movimento. All three of these calls go through Sql on
 * the fixture's connection. The Linha functions give the field-by-field layout each writer line
 * must match.
 */
#pragma once

// The bank-account, relation and balance files against a database of their
// own: a March 2014 run of managing unit 201009 (entities 1 and 2; entity 3
// belongs to managing unit 201003), the accounts, extra-budget fichas, cash
// book and reconciliation items each test adds, and the court's tables in the
// auxiliary-tables folder.

#include "EscritoresTeste.h"

#include "platform/fb/Value.h"

#include <QDate>

#include <vector>

// One DESCON row; the defaults are an ordinary current account of entity 1
// exported in March.
struct ContaBancaria
{
    // Movimento writes the same account text to ORDCAI's CONTA column, so a movement's `conta`
    // must match this value.
    QString CONTA = QStringLiteral("12345-6");
    fb::Value BANCO = QStringLiteral("001");
    fb::Value AGENCIA = QStringLiteral("1234-5");
    fb::Value RECUR = QStringLiteral("Conta Movimento FPM");
    int EMPRESA = 1;
    // Left null by default, so the default account has no closing date.
    QDate DATA_ENCERRA;
    fb::Value BALCO = QStringLiteral("1111201");
    fb::Value BALCO_TCE = QStringLiteral("111110200");
    // VINGRUPO, VINCODIGO and SALDOINICIAL start as default-constructed fb::Values and are bound
    // as they are unless a test sets them.
    fb::Value VINGRUPO;
    fb::Value VINCODIGO;
    // DTLAN falls before the March 2014 run, and DT_INSERIR falls on its first day.
    QDate DTLAN = QDate(2014, 1, 1);
    fb::Value SALDOINICIAL;
    QDate DT_INSERIR = QDate(2014, 3, 1);
};

// Fixture base for the bank-file tests. Its members are protected, so only derived test classes
// call them.
class EscritoresBancos : public EscritoresSagres
{
protected:
    EscritoresBancos();

    void Insere(const ContaBancaria &c) const;
    // One cash-book movement of `conta`.
    void Movimento(const QString &conta, const QDate &data, const fb::Value &credito, const fb::Value &debito) const;
    // valores defaults to empty for statements without placeholders, such as the constructor's
    // insert.
    void Sql(const QString &sql, const std::vector<fb::Value> &valores = {}) const;
};

// The bank-account, relation and balance lines, field by field.
LinhaEsperada LinhaCadastroConta(const QString &ug, const QString &conta, const QString &encerrada,
                                 const QString &banco, const QString &agencia, const QString &titulo);
LinhaEsperada LinhaFonte(const QString &ug, const QString &conta, const QString &fonte);
LinhaEsperada LinhaRelacionamento(const QString &ug, const QString &contaContabil, const QString &codigo);
LinhaEsperada LinhaSaldo(const QString &ug, const QString &conta, const QString &saldo);

// Runs after the EscritoresSagres base constructor, so the inherited m_ctx and m_conexao are
// already set up here.
inline EscritoresBancos::EscritoresBancos()
{
    using namespace Qt::Literals::StringLiterals;
    m_ctx.gestoras.insert(3, u"201003"_s);
    Sql(u"INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (3, 'FUNDO MUNICIPAL', 201003)"_s);
}

inline void EscritoresBancos::Insere(const ContaBancaria &c) const
{
    using namespace Qt::Literals::StringLiterals;
    Sql(u"INSERT INTO DESCON (CONTA, BANCO, AGENCIA, RECUR, EMPRESA, DATA_ENCERRA, BALCO, BALCO_TCE, VINGRUPO, "
        "VINCODIGO, DTLAN, SALDOINICIAL, DT_INSERIR) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
        {c.CONTA, c.BANCO, c.AGENCIA, c.RECUR, c.EMPRESA, c.DATA_ENCERRA, c.BALCO, c.BALCO_TCE, c.VINGRUPO,
         c.VINCODIGO, c.DTLAN, c.SALDOINICIAL, c.DT_INSERIR});
}

inline void EscritoresBancos::Movimento(const QString &conta, const QDate &data, const fb::Value &credito,
                                        const fb::Value &debito) const
{
    using namespace Qt::Literals::StringLiterals;
    Sql(u"INSERT INTO ORDCAI (CONTA, DTLAN, CREDI, DEBIT) VALUES (?, ?, ?, ?)"_s, {conta, data, credito, debito});
}

inline void EscritoresBancos::Sql(const QString &sql, const std::vector<fb::Value> &valores) const
{
    // Each value goes into fb::Params in vector order, matching the question-mark positions.
    fb::Params parametros;
    for (const fb::Value &v : valores)
        parametros.add(v);
    m_conexao->execute(sql, parametros);
}

inline LinhaEsperada LinhaCadastroConta(const QString &ug, const QString &conta, const QString &encerrada,
                                        const QString &banco, const QString &agencia, const QString &titulo)
{
    using namespace Qt::Literals::StringLiterals;
    // The widths add up to 6+12+1+3+6+60+6 = 94 characters for a full account line.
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

inline LinhaEsperada LinhaFonte(const QString &ug, const QString &conta, const QString &fonte)
{
    using namespace Qt::Literals::StringLiterals;
    // 6+12+2+6 = 26 characters.
    return LinhaEsperada({
        {"unidade gestora", "UG", 6, ug},
        {"conta bancaria", "numerico", 12, conta},
        {"fonte de recurso", "bruto", 2, fonte},
        {"zeros", "zeros", 6, u"000000"_s},
    });
}

inline LinhaEsperada LinhaRelacionamento(const QString &ug, const QString &contaContabil, const QString &codigo)
{
    using namespace Qt::Literals::StringLiterals;
    // Unlike the other lines, the managing unit here is checked as a numeric field rather than as
    // kind UG. The line is 6+25+8+6 = 45 characters.
    return LinhaEsperada({
        {"unidade gestora", "numerico", 6, ug},
        {"conta contabil do TCE", "bruto", 25, contaContabil},
        {"codigo do TCE", "numerico", 8, codigo},
        {"zeros", "zeros", 6, u"000000"_s},
    });
}

inline LinhaEsperada LinhaSaldo(const QString &ug, const QString &conta, const QString &saldo)
{
    using namespace Qt::Literals::StringLiterals;
    return LinhaEsperada({
        {"unidade gestora", "UG", 6, ug},
        {"conta bancaria", "numerico", 12, conta},
        {"saldo", "valor", 16, saldo},
        {"zeros", "zeros", 6, u"000000"_s},
    });
}
