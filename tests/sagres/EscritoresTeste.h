#pragma once

#include <QFileInfo>

// What any writer's test needs: its own copy of the host database, an output
// folder, the error log, a recorded status list, a March 2014 run of managing
// unit 201009 (entities 1 and 2; DefineMes changes the month), rows inserted
// column by column (InsereLinha), the court tables' folder, one registry
// entry run through the writers' frame, and the files and log entries it left:
//
//   class EscritoresDotacao : public EscritoresSagres { ... fill the tables ... };
//   TEST_F(EscritoresDotacao, ...)
//   {
//       DefineMes(1);
//       Executa(u"Dotacao"_s);
//       EXPECT_TRUE(ConfereArquivo(Arquivo(u"Dotacao.txt"_s), {esperado.linha()}));
//       EXPECT_EQ(Log(u"DOTACAO"_s), (std::vector<EntradaLog>{"6|ID|ERRO|SOLUCAO"}));
//   }

#include "ContextoTeste.h"
#include "LinhaEsperada.h"
#include "StatusGravado.h"
#include "TabelasTceTeste.h"

#include "sagres/ArquivoSagres.h"
#include "sagres/ContextoExecucao.h"
#include "sagres/LogErros.h"

#include "TestDatabase.h"
#include "platform/fb/Attachment.h"
#include "platform/fb/Decimal.h"
#include "platform/fb/Transaction.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include "sagres/RegistroSagres.h"

using ColunaTeste = std::pair<const char *, fb::Value>;

// INSERT of one row with the given columns (the others stay null).
inline void InsereLinha(fb::Attachment &att, const char *tabela, std::initializer_list<ColunaTeste> colunas)
{
    QStringList nomes, marcas;
    fb::Params valores;
    for (const auto &[nome, valor] : colunas) {
        nomes << QString::fromLatin1(nome);
        marcas << QStringLiteral("?");
        valores.add(valor);
    }
    att.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(QString::fromLatin1(tabela), nomes.join(u','), marcas.join(u',')),
                valores);
}

// An amount as typed ("1234.50"), null for nullptr.
inline fb::Value Valor(const char *texto)
{
    return texto ? fb::Value(*fb::Decimal::parse(QString::fromLatin1(texto))) : fb::Value();
}

// A log entry as "SEQ|ID|ERRO|SOLUCAO", texts trimmed but the solution.
using EntradaLog = std::string;

inline EntradaLog Entrada(int seq, const QString &id, const QString &erro, const QString &solucao)
{
    return (QString::number(seq) + u'|' + id + u'|' + erro + u'|' + solucao).toStdString();
}

class EscritoresSagres : public ::testing::Test
{
protected:
    EscritoresSagres();

    // The run of `mes` (1 to 12) of 2014: period, prefix, and "Não Exportar
    // Arquivos Iniciais" as the month choice sets it (unchecked in January).
    void DefineMes(int mes);
    // Runs the registry's entry of `escritor` as a run does: its writes first
    // (the day-book's numbering), then the writers' frame, reading in a
    // snapshot of its own; with `corpo` or `gravacao`, those in the entry's
    // place (a writer with arguments).
    void Executa(const QString &escritor, sagres::CorpoEscritor corpo = nullptr,
                 sagres::GravacaoPrevia gravacao = nullptr);
    // The bytes of the run's file `nome` ("Dotacao.txt").
    QByteArray Arquivo(const QString &nome) const;
    // A file of that name is in the output folder (a run that did not end puts none there).
    bool Existe(const QString &nome) const;
    // The log's entries, in order; each must be of the subject `TIPO`.
    std::vector<EntradaLog> Log(const QString &TIPO);
    // The log's entries of the subject `TIPO`, in order, whatever else it holds.
    std::vector<EntradaLog> LogDe(const QString &TIPO);
    // The state the file's status row ended in ("estado 1 com colunas"...).
    std::string EstadoFinal() const;

    TestDatabase m_db;
    std::unique_ptr<fb::Attachment> m_conexao = m_db.attach();
    TabelasTceTeste m_tabelas;
    QTemporaryDir m_saida;
    QTemporaryDir m_pastas;
    const QString m_pastaLog = m_pastas.path() + QStringLiteral("/");
    sagres::LogErros m_log{sagres::PastasLog{m_pastaLog, m_pastaLog, m_pastaLog}};
    StatusGravado m_status;
    sagres::ContextoExecucao m_ctx;
    // Some writer run by the test had rows to export, gathered from what each
    // one gave as a run gathers it.
    bool m_comLinhas = false;
};

// `texto` blank-padded to `largura`.
inline QString Branco(const QString &texto, int largura)
{
    return texto.leftJustified(largura, u' ');
}

inline EscritoresSagres::EscritoresSagres()
{
    using namespace sagres;
    using namespace Qt::Literals::StringLiterals;
    m_log.recria();
    m_ctx = ContextoMarco2014(m_saida.path());
}

inline void EscritoresSagres::DefineMes(int mes)
{
    using namespace sagres;
    m_ctx.definePeriodo(mes);
    m_ctx.definePrefixo();
    m_ctx.janela.chINICIAL = mes != 1;
}

inline void EscritoresSagres::Executa(const QString &escritor, sagres::CorpoEscritor corpo,
                                      sagres::GravacaoPrevia gravacao)
{
    using namespace sagres;
    using namespace Qt::Literals::StringLiterals;
    for (EntradaRegistro entrada : RegistroSagres()) {
        if (entrada.escritor == escritor) {
            if (corpo)
                entrada.corpo = std::move(corpo);
            if (gravacao)
                entrada.gravacao = std::move(gravacao);
            // As in a run: the file's writes first, then its reads in a snapshot.
            if (entrada.gravacao) {
                fb::Transaction tx(*m_conexao);
                entrada.gravacao(tx, m_ctx, m_status);
                tx.commit();
            }
            ExecucaoSagres execucao(m_ctx, m_status, m_log, *m_conexao);
            m_comLinhas = ExecutaEscritor(entrada, execucao) || m_comLinhas;
            execucao.lote.substitui();
            return;
        }
    }
    FAIL() << "sem escritor " << escritor.toStdString();
}

inline QByteArray EscritoresSagres::Arquivo(const QString &nome) const
{
    using namespace sagres;
    using namespace Qt::Literals::StringLiterals;
    return LeArquivo(m_saida.path() + u"/"_s + m_ctx.PREFIXO + nome);
}

inline bool EscritoresSagres::Existe(const QString &nome) const
{
    return QFileInfo::exists(m_saida.path() + QStringLiteral("/") + m_ctx.PREFIXO + nome);
}

// The log's row at the cursor as an entry.
inline EntradaLog EntradaDaLinha(data::DataSet &log)
{
    using namespace Qt::Literals::StringLiterals;
    return Entrada(log.fieldByName(u"SEQ"_s).asInteger(), log.fieldByName(u"ID"_s).asString().trimmed(),
                   log.fieldByName(u"ERRO"_s).asString().trimmed(), log.fieldByName(u"SOLUCAO"_s).asString());
}

inline std::vector<EntradaLog> EscritoresSagres::Log(const QString &TIPO)
{
    using namespace Qt::Literals::StringLiterals;
    std::vector<EntradaLog> entradas;
    data::DataSet &log = m_log.cdsXML_Erros();
    for (log.first(); !log.eof(); log.next()) {
        EXPECT_EQ(log.fieldByName(u"TIPO"_s).asString().trimmed(), TIPO);
        entradas.push_back(EntradaDaLinha(log));
    }
    return entradas;
}

inline std::vector<EntradaLog> EscritoresSagres::LogDe(const QString &TIPO)
{
    using namespace Qt::Literals::StringLiterals;
    std::vector<EntradaLog> entradas;
    data::DataSet &log = m_log.cdsXML_Erros();
    for (log.first(); !log.eof(); log.next())
        if (log.fieldByName(u"TIPO"_s).asString().trimmed() == TIPO)
            entradas.push_back(EntradaDaLinha(log));
    return entradas;
}

inline std::string EscritoresSagres::EstadoFinal() const
{
    using namespace sagres;
    using namespace Qt::Literals::StringLiterals;
    for (auto it = m_status.eventos.rbegin(); it != m_status.eventos.rend(); ++it)
        if (it->rfind("estado ", 0) == 0)
            return *it;
    return std::string();
}
