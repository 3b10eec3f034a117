#pragma once

// The court's entry numbers of the day-book (CONDIA_TCE.SEQ_SAGRES). Every
// export of a month numbers that month's postings anew from the host generator
// GEN_CONPLA_SAGRES_ID: both day-book files read only numbered postings, so a
// numbering that stopped halfway would silently drop postings from them. The
// whole numbering is therefore done in the run's one transaction of writes: it
// is stored completely or the month keeps the numbers it had.

#include "platform/fb/Value.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace foundation { class Tfrmaguarde; }
namespace fb { class Attachment; class Transaction; }

namespace sagres {

struct ContextoExecucao;

// The entry type of a posting, computed from IE in the day-book queries
// (alias A): "1" below 4, "2" below 32, "3" for the closing entries, "0" when
// IE is null. Gives the select column named "TIPO".
QString SelecaoTipoLancamento();

// The notice shown while a block of numbers is being stored.
class AvisoGravacao
{
public:
    static const QString kTexto;   // "Aguarde\rSalvando Registros..."

    virtual ~AvisoGravacao() = default;
    // Created, shown and painted before the block is stored.
    virtual void mostra(const QString &texto) = 0;
    // Freed when the block is stored, whether it succeeded or not.
    virtual void fecha() = 0;
};

// The export window's notice: the wait window over the active window.
class AvisoAguarde : public AvisoGravacao
{
public:
    AvisoAguarde();
    ~AvisoAguarde() override;
    void mostra(const QString &texto) override;
    void fecha() override;

private:
    std::unique_ptr<foundation::Tfrmaguarde> m_janela;
};

// What groups consecutive postings under one entry number. The postings come
// ordered by entity, type, day, event and key; a new number starts whenever
// the type, day, event or key differs from the posting before (two nulls are
// equal). A change of entity alone keeps the number. The day is DATAE without
// its time of day: the postings of one event are entered at different hours
// and still form one entry.
struct ChaveLancamento
{
    fb::Value TIPO;
    fb::Value DATAE;   // the day, a date
    fb::Value EVENTO;
    fb::Value CHAVE;

    bool operator==(const ChaveLancamento &) const = default;
};

class AgrupamentoDiario
{
public:
    // True when the posting with this key needs a new number (always for the first).
    [[nodiscard]] bool novoNumero(const ChaveLancamento &chave);

private:
    std::optional<ChaveLancamento> m_anterior;
};

struct ResultadoNumeracao
{
    int lancamentos = 0;   // postings that received a number
    int numeros = 0;       // numbers drawn from the generator
};

// A posting and the number it is to receive.
struct NumeroPendente
{
    fb::Value SEQUENCIA;
    int SEQ_SAGRES = 0;
};

// Numbers the postings of a period (every entity) in the transaction it is
// given, which the caller commits or rolls back with its other writes: clears the numbers of postings without a ledger account,
// reads the others in the grouping order, draws a number per group and stores
// each posting's number with one prepared UPDATE by key. The notice appears
// every 1,500 postings while that block is stored, and once more for the last
// block. Any failure (a statement, a trigger, a lock held by another
// workstation, a posting that could not be updated) is thrown, and the
// caller's rollback undoes everything: fb::Error with the database's message,
// or ErroSagres. Of two workstations numbering the same month at once, one
// waits (as long as its transaction allows) for the postings the other has
// stored and fails when the other commits or the wait ends, or stores after
// the other's commit all of its own numbers over them: never a mix of the two.
class NumeracaoDiario
{
public:
    static constexpr int kBloco = 1500;

    NumeracaoDiario(fb::Transaction &tx, AvisoGravacao &aviso);

    // The progress: the number of postings once they are read, then one step
    // per posting stored. A step may throw to stop the numbering (the user
    // cancelled); the caller's rollback then undoes it.
    std::function<void(int total)> aoIniciar;
    std::function<void()> aoAvancar;

    // Numbers the postings of the run's period; nothing is committed.
    ResultadoNumeracao executa(const ContextoExecucao &ctx);

private:
    // Stores the numbers in blocks, each under the notice.
    void guarda(const std::vector<NumeroPendente> &numeros);

    fb::Transaction &m_tx;
    fb::Attachment &m_conexao;
    AvisoGravacao &m_aviso;
};

} // namespace sagres
