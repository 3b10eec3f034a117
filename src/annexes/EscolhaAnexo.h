#pragma once

// What the accountant chose in the annex chooser, handed to an annex as a
// plain value: the annex never reads the chooser's widgets, so it can be
// built and checked without a window.

#include <QDate>
#include <QString>

namespace annexes {

struct EscolhaAnexo
{
    int mes = 0;             // the chosen month, 1 to 12; 0 when none is chosen
    QString textoMes;        // the month item as shown, "03 - Março"; its name goes on the reference line
    qint64 CodEmp = 0;       // the chosen entity; 0: every entity (consolidated)
    QString textoEntidade;   // the entity item as shown, "01 - Prefeitura ..."; its name goes on the entity line
    QDate DtIni;
    QDate DtFim;
    int ano = 0;             // the fiscal year, which the month belongs to

    // The last day of the chosen month of the fiscal year; null without a month.
    QDate FimDoMes() const;
    // The fiscal year's first day.
    QDate InicioExercicio() const { return QDate(ano, 1, 1); }
    // The month's name as the reference line prints it: upper-cased a to z
    // only, so "Março" gives "MARçO".
    QString NomeMes() const;
    [[nodiscard]] bool Consolidado() const { return CodEmp == 0; }
    // "ENTIDADE: CONSOLIDADO", or "ENTIDADE: " and the entity's name, upper-cased
    // a to z only.
    QString LinhaEntidade() const;
};

} // namespace annexes
