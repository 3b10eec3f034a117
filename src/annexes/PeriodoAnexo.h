#pragma once

// The period an annex covers and what a click on the annex list decides:
// run with a period, or stop with a message. Kept apart from the window so
// every combination of month, dates and annex can be checked as a table.

#include "foundation/EditData.h"

#include <QDate>
#include <QString>

namespace annexes {

struct Periodo
{
    QDate inicio;
    QDate fim;
    bool operator==(const Periodo &) const = default;
};

// The month of the fiscal year, from its first to its last day; January
// starts on its 2nd. Throws std::invalid_argument for a month outside 1 to 12.
Periodo PeriodoDoMes(int mes, int ano);

// What the chooser had when the list was clicked.
struct Clique
{
    int mes = 0;            // 0: no month chosen
    int ano = 0;            // the fiscal year
    foundation::DataDigitada inicio;
    foundation::DataDigitada fim;
    bool precisaMes = false;   // the annex clicked reads the month (none clicked: false)
};

struct DecisaoClique
{
    enum Aviso { Nenhum, MesOuPeriodo, Mes, DataInvalida };
    enum Foco { SemFoco, CBMES, evDataIni, evDataFim };

    Aviso aviso = Nenhum;
    Foco foco = SemFoco;
    Periodo periodo;   // when there is no message
};

// The period of the run: the two dates when both are typed, otherwise the
// chosen month's, worked out again at each click. Stops on a date that is
// partly typed or impossible, on no month and no whole period, and on an
// annex that reads the month when only the dates were given.
DecisaoClique DecideClique(const Clique &clique);

// The message box text of a decision's message.
QString TextoAviso(DecisaoClique::Aviso aviso);

} // namespace annexes
