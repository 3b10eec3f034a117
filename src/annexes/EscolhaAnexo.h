#pragma once

// What the accountant chose in the annex chooser, handed to an annex as a
// plain value: the annex never reads the chooser's widgets, so it can be
// built and checked without a window.

#include <QDate>
#include <QString>

namespace annexes {

struct EscolhaAnexo
{
    QString textoMes;        // the month item, "03 - Março"; empty when no month is chosen
    QString textoEntidade;   // the entity item, "01 - Prefeitura ..." or "00 - CONSOLIDADO"
    QString CodEmp = QStringLiteral("00");   // "00": every entity (consolidated)
    QDate DtIni;
    QDate DtFim;
    int ano = 0;             // the fiscal year, which the month belongs to

    // The month number of the item, 0 when none is chosen.
    int Mes() const;
    // The last day of the chosen month of the fiscal year; null without a month.
    QDate FimDoMes() const;
    // The fiscal year's first day.
    QDate InicioExercicio() const { return QDate(ano, 1, 1); }
    // The month's name as the reference line prints it: upper-cased a to z
    // only, so "Março" gives "MARçO".
    QString NomeMes() const;
    bool Consolidado() const { return CodEmp == QLatin1String("00"); }
    // "ENTIDADE: CONSOLIDADO", or "ENTIDADE: " and the entity's name, upper-cased
    // a to z only.
    QString LinhaEntidade() const;
};

} // namespace annexes
