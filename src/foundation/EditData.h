#pragma once

// A date typed as dd/mm/yyyy or picked from a calendar, which may also be
// left empty. What was typed is kept as typed, so a half-typed or impossible
// date can be told apart from an empty one and reported.

#include <QDate>
#include <QLineEdit>

namespace foundation {

// A date edit's text ("dd/mm/yyyy", blanks where nothing was typed).
struct DataDigitada
{
    enum Estado { Vazia, Valida, Invalida };
    Estado estado = Vazia;
    QDate data;   // when valid
};
DataDigitada LeDataDigitada(const QString &texto);

class EditData : public QLineEdit
{
    Q_OBJECT

public:
    explicit EditData(QWidget *parent = nullptr);

    DataDigitada Data() const { return LeDataDigitada(text()); }
    void setData(const QDate &data);

    // The calendar pop-up, opened by the button at the right of the edit.
    void AbreCalendario();
    // Where a pop-up of this size opens, inside the screen.
    QPoint PosicaoCalendario(const QSize &tamanho) const;
};

} // namespace foundation
