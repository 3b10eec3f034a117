#pragma once

// A date typed as dd/mm/yyyy or picked from a calendar, which may also be
// left empty. What was typed is kept as typed, so a half-typed or impossible
// date can be told apart from an empty one and reported.

#include "annexes/PeriodoAnexo.h"

#include <QLineEdit>

class EditData : public QLineEdit
{
    Q_OBJECT

public:
    explicit EditData(QWidget *parent = nullptr);

    annexes::DataDigitada Data() const { return annexes::LeDataDigitada(text()); }
    void setData(const QDate &data);

    // The calendar pop-up, opened by the button at the right of the edit.
    void AbreCalendario();
};
