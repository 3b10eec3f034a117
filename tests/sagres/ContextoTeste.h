/*
 * Helpers shared by the context-based tests: a fixed March 2014 context of unit 201009 and
 * assertion-checked file writing and reading.
 */
#pragma once

#include "TextoLegivel.h"

#include "sagres/ContextoExecucao.h"

#include <QByteArray>
#include <QDate>
#include <QFile>

#include <gtest/gtest.h>

// A March 2014 run of managing unit 201009 (entities 1 and 2) into `pasta`.
inline sagres::ContextoExecucao ContextoMarco2014(const QString &pasta = QString())
{
    sagres::ContextoExecucao ctx;
    ctx.janela.edUnidade = QStringLiteral("201009");
    ctx.janela.edCaminho = pasta;
    ctx.AnoExercicio = QStringLiteral("2014");
    ctx.definePeriodo(3);
    // Called after definePeriodo because the prefix holds the competence.
    ctx.definePrefixo();
    ctx.LISTA_EMPRESAS = {1, 2};
    ctx.gestoras = {{1, QStringLiteral("201001")}, {2, QStringLiteral("201002")}};
    // A fixed date keeps the results independent of the clock.
    ctx.hoje = QDate(2014, 4, 2);
    return ctx;
}

inline void GravaArquivo(const QString &caminho, const QByteArray &bytes)
{
    QFile f(caminho);
    // A failed open returns from this helper only, so the calling test keeps running.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << caminho.toStdString();
    f.write(bytes);
}

inline QByteArray LeArquivo(const QString &caminho)
{
    QFile f(caminho);
    // A failed open is recorded, and the caller still receives what readAll returns.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    return f.readAll();
}
