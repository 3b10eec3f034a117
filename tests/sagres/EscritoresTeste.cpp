/*
 * Test fixture that builds a fresh error log and a March 2014 run context rooted in the temporary
 * output folder; DefineMes then moves that context to another month. Executa finds a writer by
 * name in the registry, optionally swaps in a body or a prior write, runs that write on the test
 * connection, then runs the writer through an execution frame. Arquivo, Log, LogDe and EstadoFinal
 * read back what the run left: the output file's bytes, the error log's rows and the last state
 * event.
 */
#include "EscritoresTeste.h"

#include "sagres/EscritorSagres.h"
#include "sagres/RegistroSagres.h"

#include <QStringList>

using namespace sagres;
using namespace Qt::Literals::StringLiterals;

EscritoresSagres::EscritoresSagres()
{
    m_log.recria();
    // The context writes into m_saida, the same folder Arquivo reads from.
    m_ctx = ContextoMarco2014(m_saida.path());
}

void EscritoresSagres::DefineMes(int mes)
{
    m_ctx.definePeriodo(mes);
    // Runs after definePeriodo; Arquivo puts PREFIXO before every file name it reads.
    m_ctx.definePrefixo();
    // Only January leaves the option unchecked: mes 1 gives false, mes 3 gives true.
    m_ctx.janela.chINICIAL = mes != 1;
}

void EscritoresSagres::Executa(const QString &escritor, CorpoEscritor corpo, GravacaoPrevia gravacao)
{
    // Each entry is a copy, so the overrides below change only this run, never the registry.
    for (EntradaRegistro entrada : RegistroSagres()) {
        if (entrada.escritor == escritor) {
            if (corpo)
                entrada.corpo = std::move(corpo);
            if (gravacao)
                entrada.gravacao = std::move(gravacao);
            // As in a run: the file's writes first, then its reads in a snapshot.
            if (entrada.gravacao)
                entrada.gravacao(*m_conexao, m_ctx, m_status);
            ExecucaoSagres execucao(m_ctx, m_status, m_log, *m_conexao);
            ExecutaEscritor(entrada, execucao);
            // Only the first entry with that name runs.
            return;
        }
    }
    // An unknown name fails the test and reports the name.
    FAIL() << "sem escritor " << escritor.toStdString();
}

QByteArray EscritoresSagres::Arquivo(const QString &nome) const
{
    return LeArquivo(m_saida.path() + u"/"_s + m_ctx.PREFIXO + nome);
}

std::vector<EntradaLog> EscritoresSagres::Log(const QString &TIPO)
{
    std::vector<EntradaLog> entradas;
    data::DataSet &log = m_log.cdsXML_Erros();
    for (log.first(); !log.eof(); log.next()) {
        // A row of another subject is reported as a failure but still goes into the result.
        EXPECT_EQ(log.fieldByName(u"TIPO"_s).asString().trimmed(), TIPO);
        entradas.push_back(QStringList{log.fieldByName(u"SEQ"_s).asString(),
                                       log.fieldByName(u"ID"_s).asString().trimmed(),
                                       log.fieldByName(u"ERRO"_s).asString().trimmed(),
                                       log.fieldByName(u"SOLUCAO"_s).asString()}
                               .join(u'|')
                               .toStdString());
    }
    return entradas;
}

std::vector<EntradaLog> EscritoresSagres::LogDe(const QString &TIPO)
{
    std::vector<EntradaLog> entradas;
    data::DataSet &log = m_log.cdsXML_Erros();
    for (log.first(); !log.eof(); log.next()) {
        if (log.fieldByName(u"TIPO"_s).asString().trimmed() != TIPO)
            continue;
        // SEQ is read as an integer, so QString::number formats it without padding.
        entradas.push_back(Entrada(log.fieldByName(u"SEQ"_s).asInteger(), log.fieldByName(u"ID"_s).asString().trimmed(),
                                   log.fieldByName(u"ERRO"_s).asString().trimmed(),
                                   log.fieldByName(u"SOLUCAO"_s).asString()));
    }
    return entradas;
}

std::string EscritoresSagres::EstadoFinal() const
{
    // Walks from the newest event back and returns the first one starting with "estado ", or an
    // empty string if there is none.
    for (auto it = m_status.eventos.rbegin(); it != m_status.eventos.rend(); ++it)
        if (it->rfind("estado ", 0) == 0)
            return *it;
    return std::string();
}
