#pragma once

// The host rows of the month that the court files' statements leave out only
// because a column they need is NULL or a row they join is missing (a
// commitment without its ficha, a payment share without its bank account, a
// posting on an account without its conta-corrente type, a second budget unit
// on one CODLO...). The files are written as their statements say; these rows
// go to the validation log under each file that reads them, so nothing is
// left out without a word.
//
// One check per host table of the month, run once per export run: all before
// the first file, or a table's when the first file that reads it ends.

#include "sagres/ContextoExecucao.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace fb { class Snapshot; }

namespace sagres {

class ArquivoSagres;

// A row left out: its key as the accountant knows it, what it lacks, where it
// is corrected, and the files (writer names) that leave it out. A row
// `enviada` is not left out: the files send it otherwise than the host holds
// it (a payment share of another entity goes under its commitment's).
struct LinhaOmitida
{
    QString chave;
    QString falta;
    QString solucao;
    QStringList escritores;
    bool enviada = false;
};

enum class TabelaMes {
    Empenhos, Liquidacoes, Pagamentos, Retencoes, Lancamentos, Fichas, Unidades, AcoesPlano, Alteracoes,
    Ordenadores, FichasReceita, FichasExtraReceita, FichasExtraDespesa, Transferencias, Registros,
    ContasBancarias, MovimentosReceitaExtra, MovimentosDespesaExtra, MovimentosReceita,
    Quantidade
};

class LinhasOmitidas
{
public:
    LinhasOmitidas(const ContextoExecucao &ctx, fb::Snapshot &conexao) : m_ctx(ctx), m_conexao(conexao) {}

    // Logs, under the file being written, every row that its statement left
    // out, from the checks of the tables the file reads.
    void registra(ArquivoSagres &arquivo);

    // The rows of one table left out by any file (the check runs at the
    // first call of a run).
    const QList<LinhaOmitida> &de(TabelaMes tabela);

    // Every table's check, before the first file: the run's reads of its
    // own, so no file carries the cost of a check of another's table.
    void verificaTodas();

private:
    QList<LinhaOmitida> verifica(TabelaMes tabela);

    const ContextoExecucao &m_ctx;
    fb::Snapshot &m_conexao;   // the run's picture of the host database
    std::array<std::optional<QList<LinhaOmitida>>, std::size_t(TabelaMes::Quantidade)> m_tabelas;
};

} // namespace sagres
