#pragma once

// What the day-book file tests share: an export run over a test database of
// their own, the wait notice recorded, the PCASP engine of one chart state,
// and rows inserted column by column.

#include "EscritoresTeste.h"
#include "PlanoContasTeste.h"

#include "sagres/ArquivoSagres.h"
#include "sagres/DiarioFinanceiroNumeracao.h"
#include "sagres/RegistroSagres.h"


#include "platform/fb/Attachment.h"

#include <QMap>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <utility>

// The wait notice, counted; `aoMostrar` runs while a block is about to be stored.
class AvisoGravado : public sagres::AvisoGravacao
{
public:
    int mostrados = 0;
    int fechados = 0;
    QString texto;
    std::function<void()> aoMostrar;

    void mostra(const QString &t) override
    {
        ++mostrados;
        texto = t;
        if (aoMostrar)
            aoMostrar();
    }
    void fecha() override { ++fechados; }
};

// SEQ_SAGRES of every posting by SEQUENCIA (null numbers as -1).
inline QMap<int, int> NumerosGravados(fb::Attachment &att)
{
    QMap<int, int> numeros;
    const fb::Result r = att.query(QStringLiteral("SELECT SEQUENCIA, SEQ_SAGRES FROM CONDIA_TCE"));
    for (const fb::Row &l : r.rows)
        numeros.insert(l[0].toInt(), l[1].isNull() ? -1 : l[1].toInt());
    return numeros;
}

inline qint64 ValorGerador(fb::Attachment &att)
{
    const fb::Result r = att.query(QStringLiteral("SELECT GEN_ID(GEN_CONPLA_SAGRES_ID, 0) FROM RDB$DATABASE"));
    return r.rows.at(0).at(0).toInt64();
}

inline void ReiniciaGerador(fb::Attachment &att, int valor)
{
    att.execute(QStringLiteral("SET GENERATOR GEN_CONPLA_SAGRES_ID TO %1").arg(valor));
}

// One expected line of "LancamentoContabil.txt", field by field, as the court
// reads it.
struct Lancamento
{
    const char *ug, *numero, *conta, *lado, *valor, *chave, *tipo, *isf;

    LinhaEsperada linha() const
    {
        return LinhaEsperada({
            {"unidade gestora", "UG", 6, QString::fromLatin1(ug)},
            {"numero do lancamento", "numerico", 8, QString::fromLatin1(numero)},
            {"conta contabil", "bruto", 25, QString::fromLatin1(conta)},
            {"natureza do saldo", "bruto", 1, QString::fromLatin1(lado)},
            {"valor", "valor", 16, QString::fromLatin1(valor)},
            {"conta corrente", "bruto", 30, Branco(QString::fromLatin1(chave), 30)},
            {"tipo de conta corrente", "bruto", 2, QString::fromLatin1(tipo)},
            {"indicador de superavit", "bruto", 1, QString::fromLatin1(isf)},
            {"zeros", "zeros", 6, QStringLiteral("000000")},
        });
    }
};

// An export of March 2014 (entities 1 and 2, typed entity 1) into a folder of
// its own, over a database of its own.
class ExportacaoDiario : public EscritoresSagres
{
protected:
    ExportacaoDiario()
    {
        m_ctx.janela.edEmpresa = QStringLiteral("1");
        m_ctx.gestoras.insert(3, QStringLiteral("201003"));
    }

    void Lanca(std::initializer_list<ColunaTeste> colunas) { InsereLinha(*m_conexao, "CONDIA_TCE", colunas); }

    void Mes(int mes)
    {
        m_ctx.definePeriodo(mes);
        m_ctx.definePrefixo();
    }

    AvisoGravado m_aviso;
};
