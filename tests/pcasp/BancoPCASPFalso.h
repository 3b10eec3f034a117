#pragma once

// An in-memory stand-in for the PCASP database, for the engine's tests: tables
// given by the test, and every query the engine ran with its bound values.
// A query answers the rows of the table named after FROM whose columns equal
// the query's named parameters of the same name (":UF" filters column UF), so
// a value pasted into the SQL text instead of bound filters nothing.

#include "pcasp/uIPCASP.h"
#include "platform/fb/Error.h"

#include <QRegularExpression>
#include <QStringList>

#include <map>
#include <vector>

namespace pcasp::teste {

struct ConsultaRegistrada
{
    QString sql;
    fb::Params params;
};

class BancoPCASPFalso
{
public:
    void tabela(const QString &nome, const QStringList &colunas, std::vector<fb::Row> linhas)
    {
        fb::Result &t = m_tabelas[nome.toUpper()];
        t.columns.clear();
        for (const QString &c : colunas) {
            fb::Column coluna;
            coluna.name = coluna.alias = c;
            coluna.type = fb::SqlType::VarChar;
            t.columns.push_back(coluna);
        }
        t.rows = std::move(linhas);
    }

    fb::Result consulta(const QString &sql, const fb::Params &params)
    {
        consultas.push_back({sql, params});
        static const QRegularExpression from(QStringLiteral(R"(\bfrom\s+(\w+))"),
                                             QRegularExpression::CaseInsensitiveOption);
        const auto nome = from.match(sql).captured(1).toUpper();
        const auto t = m_tabelas.find(nome);
        if (t == m_tabelas.end())
            throw fb::Error(QStringLiteral("Table unknown\n%1").arg(nome));
        fb::Result r;
        r.columns = t->second.columns;
        for (const fb::Row &linha : t->second.rows)
            if (atende(t->second, linha, sql, params))
                r.rows.push_back(linha);
        return r;
    }

    // The values the last query bound, as NAME=value (name in capitals) in order.
    QStringList ultimosValores() const
    {
        QStringList valores;
        for (const auto &[nome, valor] : consultas.back().params.named())
            valores << nome.toUpper() + u'=' + valor.toString();
        return valores;
    }

    std::vector<ConsultaRegistrada> consultas;

private:
    static bool atende(const fb::Result &t, const fb::Row &linha, const QString &sql, const fb::Params &params)
    {
        for (const auto &[nome, valor] : params.named()) {
            if (!sql.contains(u':' + nome, Qt::CaseInsensitive))
                throw fb::Error(QStringLiteral("parameter %1 is not in the statement").arg(nome));
            if (sql.contains(u'\'' + valor.toString() + u'\''))
                throw fb::Error(QStringLiteral("the value of %1 is pasted into the statement").arg(nome));
            const int coluna = t.indexOf(nome);
            if (coluna < 0)
                throw fb::Error(QStringLiteral("Column unknown\n%1").arg(nome));
            if (linha[std::size_t(coluna)].toString() != valor.toString())
                return false;
        }
        return true;
    }

    std::map<QString, fb::Result> m_tabelas;
};

class AcessoPCASPFalso : public IPCASPDataAccess
{
public:
    explicit AcessoPCASPFalso(BancoPCASPFalso &banco) : m_banco(banco) {}
    fb::Result ExecutaSQL(const QString &sql, const fb::Params &params) override
    {
        return m_banco.consulta(sql, params);
    }

private:
    BancoPCASPFalso &m_banco;
};

} // namespace pcasp::teste
