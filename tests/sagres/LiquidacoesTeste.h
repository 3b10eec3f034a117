#pragma once

// The files that follow the commitments after their issue, against one March
// 2014 month of managing unit 201009 (entities 1 and 2) on the commitment
// files' registers: this year's liquidations with their invoices, annulments,
// payments split over bank accounts and cheques, retentions and reversals, and
// the same for commitments carried over from earlier years (fichas of ledger
// account 3211, extra-budget). Rows of April, of extra-budget or carried-over
// fichas where a file takes budget ones, and of entity 3 (another managing
// unit) are there to be left out.

#include "EmpenhosTeste.h"

// One line of "Liquidacao.txt", field by field.
struct LiquidacaoEsperada
{
    QString ug = QStringLiteral("201001");
    QString unidade = QStringLiteral("02010");
    QString empenho;
    QString liquidacao;
    QString data;
    QString nota = QString(15, u' ');
    QString serie = QString(12, u' ');
    QString dataNota = QString(8, u' ');
    QString valor;
    QString folha = QStringLiteral("0000000000");

    LinhaEsperada linha() const;
};

// One line of "EstornoLiquidacao.txt".
struct EstornoLiquidacaoEsperado
{
    QString ug = QStringLiteral("201001");
    QString unidade = QStringLiteral("02010");
    QString empenho;
    QString liquidacaoAnulada;
    QString numero;
    QString data;
    QString valor;

    LinhaEsperada linha() const;
};

// One line of "Pagamentos.txt".
struct PagamentoEsperado
{
    QString ug = QStringLiteral("201001");
    QString unidade = QStringLiteral("02010");
    QString empenho;
    QString liquidacao;
    QString data;
    QString valor;
    QString conta;
    QString cheque;
    QString fonte;

    LinhaEsperada linha() const;
};

// One line of "EstornoPagamento.txt".
struct EstornoPagamentoEsperado
{
    QString ug = QStringLiteral("201001");
    QString anoEmpenho;
    QString unidade = QStringLiteral("02010");
    QString empenho;
    QString liquidacao;
    QString data;
    QString valor;

    LinhaEsperada linha() const;
};

// One line of "Retencao.txt".
struct RetencaoEsperada
{
    QString ug = QStringLiteral("201001");
    QString unidade = QStringLiteral("02010");
    QString empenho;
    QString liquidacao;
    QString valor;
    QString tipo;

    LinhaEsperada linha() const;
};

// One line of "CancelamentoRestos.txt".
struct CancelamentoRestosEsperado
{
    QString ug = QStringLiteral("201001");
    QString anoEmpenho;
    QString unidade;
    QString empenho;
    QString cancelamento;
    QString data;
    QString valor;
    QString motivo;   // blank-padded to 120
    QString liquidado;

    LinhaEsperada linha() const;
};

// One line of "PagamentosRestos.txt".
struct PagamentoRestosEsperado
{
    QString ug = QStringLiteral("201001");
    QString anoEmpenho;
    QString unidade;
    QString empenho;
    QString pagamento;
    QString data;
    QString valor;
    QString conta;
    QString cheque;
    QString fonte;

    LinhaEsperada linha() const;
};

// One line of "EstornoPagamentoRestos.txt".
struct EstornoPagamentoRestosEsperado
{
    QString ug = QStringLiteral("201001");
    QString unidade;
    QString empenho;
    QString pagamento;
    QString data;
    QString valor;

    LinhaEsperada linha() const;
};

// One line of "RetencaoRestos.txt".
struct RetencaoRestosEsperada
{
    QString ug = QStringLiteral("201001");
    QString anoEmpenho;
    QString unidade;
    QString empenho;
    QString pagamento;
    QString valor;
    QString tipo;

    LinhaEsperada linha() const;
};

// The month's lines of "Pagamentos.txt" (PreparaMes), in the file's order:
// 650 (the 600 with the 50 withheld) and 400 of one liquidation over two
// accounts, the cash account, a unit without court code and a link without
// the court's source.
struct PagamentosDoMes
{
    PagamentoEsperado primeiraConta, segundaConta, caixa, semFonte;

    PagamentosDoMes();
};

// The month's lines of "PagamentosRestos.txt", in the file's order: another
// unit's commitment, then a bank account, the cash account and a withheld
// share of one commitment.
struct PagamentosRestosDoMes
{
    PagamentoRestosEsperado outraUnidade, banco, caixa, retido;

    PagamentosRestosDoMes();
};

// The liquidation view's row.
struct LiquidacaoHost
{
    int PKEMP = 1;
    int NUMSUB = 1;
    fb::Value NUMSUBA;
    QDate DATAE;
    QString VADEM;
    fb::Value TCMCE_TIPOFOLHA;
};

// A payment's share.
struct RateioHost
{
    int ID = 0;
    int PKEMP = 1;
    QString NEMPG;
    int NUMSUB = 1;
    QDate DTLAN;
    QString VALOR;
    QString CONTA;
    fb::Value CHEQN;
    fb::Value EMPRESA = 1;
};

// A revenue entry withheld from a commitment.
struct RetencaoHost
{
    int PKEMP = 1;
    int FICHA = 0;
    fb::Value NUMSUB = 1;
    QDate DTLAN;
    QString VAREC;
};

class EscritoresLiquidacao : public EscritoresEmpenho
{
protected:
    EscritoresLiquidacao();

    using EscritoresSagres::Log;

    void Insere(const Despesa &d, const fb::Value &CODLO_ANT = fb::Value()) const;
    void Insere(const LiquidacaoHost &l) const;
    void Insere(const RateioHost &r) const;
    void Insere(const RetencaoHost &r) const;
    void Nota(int PKEMP, int NUMSUB, const QString &NOTA, const fb::Value &SERIE, const QDate &DTLAN) const;

    // The month described at the top of this file.
    void PreparaMes() const;

    static const QString kSolucaoLiquidacao;
    static const QString kSolucaoVinculo;
};
