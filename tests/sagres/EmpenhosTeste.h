#pragma once

// The commitment files against a database of their own: a March 2014 run of
// managing unit 201009 (entities 1 and 2), the host's fichas, creditors,
// resource links, expense classifications, works and spending authorisers,
// the court's element and sub-element tables in the auxiliary-tables folder,
// and the commitments each test adds.

#include "EscritoresTeste.h"

#include <QDate>
#include <QStringList>

#include <vector>

// One DESPES row; the defaults are the month's ordinary commitment.
struct Despesa
{
    int PKEMP = 1;
    QString NEMPG = QStringLiteral("15/2014");
    int FICHA = 10;
    int CODIF = 501;
    QString VINCODIGO = QStringLiteral("001");
    QString CATEC = QStringLiteral("3.3.90.30.01");
    fb::Value CODOBRA;
    QString GRUPO = QStringLiteral("3");
    QString ELEMENTO = QStringLiteral("30");
    QString DESDOBRO = QStringLiteral("01");
    QString LICIT = QStringLiteral("PREGAO PRESENCIAL");
    QString PROCLIC = QStringLiteral("12/14");
    QString TPEM = QStringLiteral("OR");
    QDate DATAE = QDate(2014, 3, 10);
    QString VADEM = QStringLiteral("1234.50");
    fb::Value PRODU = QStringLiteral("Aquisição de material de expediente");
    fb::Value PKEMPA;
    QDate DTLIQ;
};

// One line of "Empenhos.txt" as the court expects it, field by field; the
// defaults are the line of the ordinary commitment above.
struct EmpenhoEsperado
{
    QString ug = QStringLiteral("201001");
    QString ano = QStringLiteral("2014");
    QString unidade = QStringLiteral("02010");
    QString funcao = QStringLiteral("04");
    QString subfuncao = QStringLiteral("122");
    QString programa = QStringLiteral("0002");
    QString projativ = QStringLiteral("2001");
    QString categoria = QStringLiteral("3");
    QString grupo = QStringLiteral("3");
    QString modalidade = QStringLiteral("90");
    QString elemento = QStringLiteral("30");
    QString subElemento = QStringLiteral("05");
    QString modalidadeLicitacao = QStringLiteral("00");
    QString numeroLicitacao = QStringLiteral("000122014");
    QString numero = QStringLiteral("0152014");
    QString tipo = QStringLiteral("1");
    QString data = QStringLiteral("10032014");
    QString valor = QStringLiteral("0000000001234,50");
    QString historico1 = QStringLiteral("AQUISICAO DE MATERIAL DE EXPEDIENTE");   // blank-padded to 255
    QString historico2 = QStringLiteral("NADA INFORMADO");
    QString credor = QStringLiteral("08888888000101");
    QString classe = QStringLiteral("3");
    QString obra = QStringLiteral("00000000");
    QString fonte = QStringLiteral("00");
    QString ordenador = QStringLiteral("22222222222");

    LinhaEsperada linha() const;
};

// One line of "Estorno.txt", field by field.
struct EstornoEsperado
{
    QString ug = QStringLiteral("201001");
    QString ano = QStringLiteral("2014");
    QString unidade = QStringLiteral("02010");
    QString numeroEstorno;
    QString numero;
    QString data;
    QString valor;
    QString motivo;   // blank-padded to 120
    QString liquidado;

    LinhaEsperada linha() const;
};

class EscritoresEmpenho : public EscritoresSagres
{
protected:
    EscritoresEmpenho();

    void Insere(const Despesa &d) const;
    // The log's entries; every one of the subject EMPENHOS.
    std::vector<EntradaLog> Log() { return EscritoresSagres::Log(QStringLiteral("EMPENHOS")); }

    static const QString kSolucaoEmpenho;
    static const QString kSolucaoOrdenador;
    static const QString kSolucaoRelacao;
    static const QString kSolucaoCredor;
};
