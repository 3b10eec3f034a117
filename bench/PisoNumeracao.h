#pragma once

// The bare cost of the day-book's renumbering, which the export benchmarks
// add to their floors: the month's postings fetched with the numbering's own
// statement (the same columns in the same order) and one prepared UPDATE per
// posting in one transaction, committed once, through the bare Firebird
// interface.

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

// The postings dated from `inicio` to `fim` on the column A.DATAE.
inline QString PeriodoNumeracao(const QDate &inicio, const QDate &fim)
{
    return QStringLiteral("(A.DATAE >= '%1' AND A.DATAE <= '%2')")
        .arg(inicio.toString(QStringLiteral("dd.MM.yyyy")), fim.toString(QStringLiteral("dd.MM.yyyy")));
}

// The period's postings with a ledger account in the numbering's order; gives
// their keys.
inline std::vector<double> BuscaChaves(fb::Attachment &att, Firebird::ThrowStatusWrapper &st, fb::Transaction &tx,
                                       const QString &periodo)
{
    using namespace Firebird;
    const QByteArray select = ("SELECT A.SEQUENCIA, A.UG, " + sagres::SelecaoTipoLancamento()
                               + ", A.DATAE, A.EVENTO, A.CHAVE FROM CONDIA_TCE A WHERE " + periodo
                               + " AND (NOT A.BALCO IS NULL) ORDER BY 2, 3, 4, 5, 6, 1")
                                  .toLatin1();
    IStatement *consulta = att.handle()->prepare(&st, tx.handle(), 0, select.constData(), 3,
                                                 IStatement::PREPARE_PREFETCH_METADATA);
    IMessageMetadata *saida = consulta->getOutputMetadata(&st);
    std::vector<unsigned char> linha(saida->getMessageLength(&st));
    const unsigned deslocamento = saida->getOffset(&st, 0);
    std::vector<double> chaves;
    IResultSet *rs = consulta->openCursor(&st, tx.handle(), nullptr, nullptr, saida, 0);
    while (rs->fetchNext(&st, linha.data()) == IStatus::RESULT_OK) {
        double chave;
        std::memcpy(&chave, linha.data() + deslocamento, sizeof chave);
        chaves.push_back(chave);
    }
    rs->close(&st);
    saida->release();
    consulta->free(&st);
    return chaves;
}

inline void GravaChaves(fb::Attachment &att, Firebird::ThrowStatusWrapper &st, fb::Transaction &tx,
                        const std::vector<double> &chaves)
{
    using namespace Firebird;
    IStatement *grava = att.handle()->prepare(&st, tx.handle(), 0,
                                              "UPDATE CONDIA_TCE SET SEQ_SAGRES = ? WHERE SEQUENCIA = ?", 3,
                                              IStatement::PREPARE_PREFETCH_METADATA);
    IMessageMetadata *entrada = grava->getInputMetadata(&st);
    std::vector<unsigned char> parametros(entrada->getMessageLength(&st), 0);
    const unsigned numero = entrada->getOffset(&st, 0), sequencia = entrada->getOffset(&st, 1);
    int contador = 0;
    for (double chave : chaves) {
        const ISC_LONG n = ++contador;
        std::memcpy(parametros.data() + numero, &n, sizeof n);
        std::memcpy(parametros.data() + sequencia, &chave, sizeof chave);
        grava->execute(&st, tx.handle(), entrada, parametros.data(), nullptr, nullptr);
    }
    entrada->release();
    grava->free(&st);
}

// The floor: the period's postings fetched and one prepared update per
// posting, committed once. The updates go in fetch order, or sorted by key
// first (the order the writer stores in). The numbers stored are not the
// writer's: a run of the writer must follow before its file is read.
inline double PisoNumeracao(fb::Attachment &att, const QString &periodo, bool emOrdemDeChave, int &linhas)
{
    Firebird::ThrowStatusWrapper st(att.client()->master()->getStatus());
    QElapsedTimer t;
    t.start();
    fb::Transaction tx(att);
    std::vector<double> chaves = BuscaChaves(att, st, tx, periodo);
    if (emOrdemDeChave)
        std::sort(chaves.begin(), chaves.end());
    GravaChaves(att, st, tx, chaves);
    tx.commit();
    const double segundos = double(t.nsecsElapsed()) / 1e9;
    st.dispose();
    linhas = int(chaves.size());
    return segundos;
}

} // namespace bancada
