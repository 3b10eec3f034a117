#pragma once

// The bare cost of the day-book's renumbering, which the export benchmarks
// add to their floors: the month's postings fetched with the numbering's own
// statement (the same columns in the same order), grouped on the raw rows,
// the numbers drawn from the generator and one prepared UPDATE per posting in
// one transaction, committed once, through the bare Firebird interface.

#include "sagres/DiarioFinanceiroNumeracao.h"

#include "platform/fb/Attachment.h"
#include "platform/fb/Client.h"
#include "platform/fb/Transaction.h"

#include <firebird/Interface.h>

#include <QDate>
#include <QElapsedTimer>

#include <algorithm>
#include <cstring>
#include <vector>

namespace bancada {

// The postings dated from `inicio` to `fim`, both days included.
struct PeriodoNumeracao
{
    QDate inicio;
    QDate fim;
};

// A posting as the floor stores it: its key and its number.
struct NumeroPiso
{
    double chave;
    ISC_LONG numero;
};

// Whether two rows of the message hold the same values in `colunas`, two
// nulls being equal: the numbering's grouping, on the raw message.
inline bool MesmosValores(Firebird::ThrowStatusWrapper &st, Firebird::IMessageMetadata *meta,
                          const std::vector<unsigned> &colunas, const unsigned char *a, const unsigned char *b)
{
    for (unsigned c : colunas) {
        const unsigned nulo = meta->getNullOffset(&st, c), dado = meta->getOffset(&st, c);
        const bool nuloA = *reinterpret_cast<const short *>(a + nulo) != 0;
        const bool nuloB = *reinterpret_cast<const short *>(b + nulo) != 0;
        if (nuloA != nuloB)
            return false;
        if (nuloA)
            continue;
        unsigned tamanho = meta->getLength(&st, c);
        if ((meta->getType(&st, c) & ~1u) == SQL_VARYING)
            tamanho = 2 + *reinterpret_cast<const unsigned short *>(a + dado);
        if (std::memcmp(a + dado, b + dado, tamanho) != 0)
            return false;
    }
    return true;
}

// The period's postings with a ledger account in the numbering's order, each
// with its group, counted from 0: a new one at every change of type, date,
// event or key; `numeradoAntes` tells whether any of them had a number.
inline std::vector<NumeroPiso> BuscaNumeros(fb::Attachment &att, Firebird::ThrowStatusWrapper &st,
                                            fb::Transaction &tx, const PeriodoNumeracao &periodo,
                                            bool &numeradoAntes)
{
    using namespace Firebird;
    const QByteArray select = ("SELECT A.SEQUENCIA, A.UG, " + sagres::SelecaoTipoLancamento()
                               + ", A.DATAE, A.EVENTO, A.CHAVE, A.SEQ_SAGRES FROM CONDIA_TCE A "
                                 "WHERE (A.DATAE >= ? AND A.DATAE < ?)"
                                 " AND (NOT A.BALCO IS NULL) ORDER BY 2, 3, 4, 5, 6, 1")
                                  .toLatin1();
    IStatement *consulta = att.handle()->prepare(&st, tx.handle(), 0, select.constData(), 3,
                                                 IStatement::PREPARE_PREFETCH_METADATA);
    // The period bound as the numbering binds it: its first day and the next
    // month's first, excluded, as dates, so a timestamp of the last day is in.
    IMetadataBuilder *tipos = consulta->getInputMetadata(&st)->getBuilder(&st);
    for (unsigned i = 0; i < 2; ++i) {
        tipos->setType(&st, i, SQL_TYPE_DATE + 1);
        tipos->setLength(&st, i, sizeof(ISC_DATE));
    }
    IMessageMetadata *entrada = tipos->getMetadata(&st);
    tipos->release();
    std::vector<unsigned char> dias(entrada->getMessageLength(&st), 0);
    const qint64 epoca = QDate(1858, 11, 17).toJulianDay();
    const ISC_DATE inicio = ISC_DATE(periodo.inicio.toJulianDay() - epoca);
    const ISC_DATE seguinte = ISC_DATE(periodo.fim.toJulianDay() + 1 - epoca);
    std::memcpy(dias.data() + entrada->getOffset(&st, 0), &inicio, sizeof inicio);
    std::memcpy(dias.data() + entrada->getOffset(&st, 1), &seguinte, sizeof seguinte);
    IMessageMetadata *saida = consulta->getOutputMetadata(&st);
    const unsigned tamanho = saida->getMessageLength(&st);
    std::vector<unsigned char> linha(tamanho), anterior(tamanho);
    const unsigned deslocamento = saida->getOffset(&st, 0), numeroAntigo = saida->getNullOffset(&st, 6);
    const std::vector<unsigned> grupo = {2, 3, 4, 5};
    std::vector<NumeroPiso> numeros;
    ISC_LONG numero = -1;
    numeradoAntes = false;
    IResultSet *rs = consulta->openCursor(&st, tx.handle(), entrada, dias.data(), saida, 0);
    while (rs->fetchNext(&st, linha.data()) == IStatus::RESULT_OK) {
        if (numeros.empty() || !MesmosValores(st, saida, grupo, linha.data(), anterior.data()))
            ++numero;
        numeradoAntes = numeradoAntes || *reinterpret_cast<const short *>(linha.data() + numeroAntigo) == 0;
        double chave;
        std::memcpy(&chave, linha.data() + deslocamento, sizeof chave);
        numeros.push_back({chave, numero});
        linha.swap(anterior);
    }
    rs->close(&st);
    saida->release();
    entrada->release();
    consulta->free(&st);
    return numeros;
}

// As many numbers as there are groups, drawn from the numbering's generator as
// the numbering draws them; gives the first.
inline ISC_LONG SorteiaNumeros(fb::Attachment &att, fb::Transaction &tx, ISC_LONG grupos)
{
    if (grupos == 0)
        return 0;
    const fb::Result r = att.query(QStringLiteral("SELECT CAST(GEN_ID(GEN_CONPLA_SAGRES_ID, CAST(? AS INTEGER)) "
                                                  "AS INTEGER) FROM RDB$DATABASE"),
                                   {fb::Value(int(grupos))}, &tx);
    return ISC_LONG(r.rows.at(0).at(0).toInt()) - grupos + 1;
}

inline void GravaNumeros(fb::Attachment &att, Firebird::ThrowStatusWrapper &st, fb::Transaction &tx,
                         const std::vector<NumeroPiso> &numeros)
{
    using namespace Firebird;
    IStatement *grava = att.handle()->prepare(&st, tx.handle(), 0,
                                              "UPDATE CONDIA_TCE SET SEQ_SAGRES = ? WHERE SEQUENCIA = ?", 3,
                                              IStatement::PREPARE_PREFETCH_METADATA);
    IMessageMetadata *entrada = grava->getInputMetadata(&st);
    std::vector<unsigned char> parametros(entrada->getMessageLength(&st), 0);
    const unsigned numero = entrada->getOffset(&st, 0), sequencia = entrada->getOffset(&st, 1);
    for (const NumeroPiso &n : numeros) {
        std::memcpy(parametros.data() + numero, &n.numero, sizeof n.numero);
        std::memcpy(parametros.data() + sequencia, &n.chave, sizeof n.chave);
        grava->execute(&st, tx.handle(), entrada, parametros.data(), nullptr, nullptr);
    }
    entrada->release();
    grava->free(&st);
}

// The floor: the period's postings fetched, their groups' numbers drawn
// from the generator and one prepared update per posting storing its number,
// committed once. The numbers are those the numbering stores: how the
// updated records fit their pages, and so how many pages the engine writes,
// depends on the values stored (numbers 1, 2, 3... made a third fewer page
// writes than the generator's). The updates go in fetch order, or sorted by
// key first as the writer stores them: up the keys in a month never numbered,
// down them in a month numbered before.
inline double PisoNumeracao(fb::Attachment &att, const PeriodoNumeracao &periodo, bool emOrdemDeChave,
                            int &linhas)
{
    Firebird::ThrowStatusWrapper st(att.client()->master()->getStatus());
    QElapsedTimer t;
    t.start();
    fb::Transaction tx(att);
    bool numeradoAntes = false;
    std::vector<NumeroPiso> numeros = BuscaNumeros(att, st, tx, periodo, numeradoAntes);
    const ISC_LONG grupos = numeros.empty() ? 0 : numeros.back().numero + 1;
    const ISC_LONG primeiro = SorteiaNumeros(att, tx, grupos);
    for (NumeroPiso &n : numeros)
        n.numero += primeiro;
    if (emOrdemDeChave)
        std::sort(numeros.begin(), numeros.end(), [numeradoAntes](const NumeroPiso &a, const NumeroPiso &b) {
            return numeradoAntes ? a.chave > b.chave : a.chave < b.chave;
        });
    GravaNumeros(att, st, tx, numeros);
    tx.commit();
    const double segundos = double(t.nsecsElapsed()) / 1e9;
    st.dispose();
    linhas = int(numeros.size());
    return segundos;
}

} // namespace bancada
