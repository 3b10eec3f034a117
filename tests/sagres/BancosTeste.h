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
    QString CONTA = QStringLiteral("12345-6");
    fb::Value BANCO = QStringLiteral("001");
    fb::Value AGENCIA = QStringLiteral("1234-5");
    fb::Value RECUR = QStringLiteral("Conta Movimento FPM");
    int EMPRESA = 1;
    QDate DATA_ENCERRA;
    fb::Value BALCO = QStringLiteral("1111201");
    fb::Value BALCO_TCE = QStringLiteral("111110200");
    fb::Value VINGRUPO;
    fb::Value VINCODIGO;
    QDate DTLAN = QDate(2014, 1, 1);
    fb::Value SALDOINICIAL;
    QDate DT_INSERIR = QDate(2014, 3, 1);
};

class EscritoresBancos : public EscritoresSagres
{
protected:
    EscritoresBancos();

    void Insere(const ContaBancaria &c) const;
    // One cash-book movement of `conta`.
    void Movimento(const QString &conta, const QDate &data, const fb::Value &credito, const fb::Value &debito) const;
    void Sql(const QString &sql, const std::vector<fb::Value> &valores = {}) const;
};

// The bank-account, relation and balance lines, field by field.
LinhaEsperada LinhaCadastroConta(const QString &ug, const QString &conta, const QString &encerrada,
                                 const QString &banco, const QString &agencia, const QString &titulo);
LinhaEsperada LinhaFonte(const QString &ug, const QString &conta, const QString &fonte);
LinhaEsperada LinhaRelacionamento(const QString &ug, const QString &contaContabil, const QString &codigo);
LinhaEsperada LinhaSaldo(const QString &ug, const QString &conta, const QString &saldo);
