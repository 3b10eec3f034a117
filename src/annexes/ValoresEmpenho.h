#pragma once

// What the commitment lists (annexes I, II and III) say of each commitment
// `A` up to the reference month (:MES): the amounts annulled, liquidated, paid
// and still to pay, and the joins to its ficha, creditor, budget unit and
// project/activity.

#include <QString>
#include <QStringList>

namespace annexes {

// ANULADO, LIQUIDADO, PAGO and APAGAR, as columns of a select list.
QString ColunasValoresEmpenho();

// DESDIS B, DESFOR C, TABUNIDADE D and TABPROJATIV E joined to DESPES A.
QString JuncoesEmpenho();

// The commitments still to be paid at the end date (:DTFIM), as the host's
// procedure finds them (R), with their commitment (A) and its joins.
QString OrigemRestos();

// The commitments listed: up to the month, not annulments, and with a
// resource group (LIKE '%' leaves out those without one).
QString CondicoesEmpenho();

// The amount columns of the lists, left to right.
inline const QStringList kValoresEmpenho = {QStringLiteral("EMPENHADO"), QStringLiteral("ANULADO"),
                                            QStringLiteral("LIQUIDADO"), QStringLiteral("PAGO"),
                                            QStringLiteral("APAGAR")};

} // namespace annexes
