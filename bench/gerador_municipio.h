#pragma once

// A large municipality's fiscal year in a host database built from the host
// fixture, for the export's benchmarks and for trying the program on real
// sizes. At scale 1 the year has 200,000 budget commitments spread evenly over
// the twelve months, an annulment for every tenth of them, and the registers
// and code tables they refer to, with the odd missing code a real database
// has. Rows are made by the engine itself (EXECUTE BLOCK), so a year takes
// seconds. Each part of the year is one function: a writer that needs more of
// the host's tables adds its own and calls it from GeraAno.

#include <QByteArray>
#include <QList>
#include <QString>

namespace fb { class Attachment; }

namespace gerador {

// The managing unit of the generated entities (the fixture's entity 1 and the
// funds added here); the fixture's entity 2 has a code of its own.
constexpr int kUnidadeGestora = 201001;

struct Opcoes
{
    double escala = 1.0;   // 1 = 200,000 commitments, 500,000 postings in March
    int ano = 2014;
    // Every budget unit related to the court's, as the export through its
    // window requires before it writes anything.
    bool unidadesRelacionadas = false;
};

// What was generated.
struct Ano
{
    int ano = 0;
    QList<int> entidades;   // those of kUnidadeGestora
    int fichas = 0;
    int credores = 0;
    int empenhos = 0;
    int estornos = 0;
};

// Everything below, in order, each part committed on its own (the budget part
// is gerador_orcamento.h); at scale 1 the day-book has 500,000 postings in
// March and 20,000 in every other month.
Ano GeraAno(fb::Attachment &att, const Opcoes &opcoes);

// Entities, budget units, expense fichas, creditors, resource links, expense
// classifications, works and spending authorisers.
void GeraCadastros(fb::Attachment &att, Ano &ano, const Opcoes &opcoes);
// The commitments of the year and their annulments.
void GeraEmpenhos(fb::Attachment &att, Ano &ano, const Opcoes &opcoes);
// A year of day-book postings: `doMes` in March, `porMes` in every other
// month. Postings come in events of four (two debits, two credits) under one
// key, three entities, some closing entries, a ledger account on all but a few.
void GeraLancamentos(fb::Attachment &att, int ano, int doMes, int porMes);

// For the tests: the year of `opcoes` over the host fixture (GeraAno on a
// fresh copy of it), generated once and kept in the test fixtures' cache,
// copied to `destino`. The cache's key (ChaveAnoGerado) covers the fixture's
// scripts, the options and this library's build, so a changed generator
// generates again.
void CopiaAnoGerado(const Opcoes &opcoes, const QString &destino);
QByteArray ChaveAnoGerado(const Opcoes &opcoes);

// The court's element and sub-element tables for the generated
// classifications, written as the auxiliary-tables package ships them into
// `pasta` (the auxiliary-tables folder, ending with "/").
void GravaTabelasTce(const QString &pasta);

} // namespace gerador
