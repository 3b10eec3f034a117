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

    // The month number of the item, 0 when none is chosen.
    int Mes() const;
    // The month's name as the reference line prints it: upper-cased a to z
    // only, so "Março" gives "MARçO".
    QString NomeMes() const;
    bool Consolidado() const { return CodEmp == QLatin1String("00"); }
    // "ENTIDADE: CONSOLIDADO", or "ENTIDADE: " and the entity's name, upper-cased
    // a to z only.
    QString LinhaEntidade() const;
};

} // namespace annexes
