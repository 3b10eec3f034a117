#pragma once

// Pick list over the court's expense sub-elements of one element (ELEMENTO),
// opened on the sub-element the row already has (DESDOBRO). The code box
// filters at every keystroke; a column title sorts the list by it.

#include "TFListaBase.h"

#include <memory>

namespace relations {

class TFListaCATEC : public TFListaBase
{
    Q_OBJECT

public:
    explicit TFListaCATEC(QWidget *parent = nullptr);
    ~TFListaCATEC() override;

    QString ELEMENTO; // two digits
    QString DESDOBRO; // the host's sub-element; may be empty
    QString LISTA;    // kept for callers that set it; the list does not read it

protected:
    void FormShow() override;
    void Pesquisa() override;

private slots:
    // The code box filters at every keystroke.
    void edCodigoChange();
    // The grid's model reports title clicks; Qt cannot connect them by name.
    void TituloClicado(int coluna, const QString &campo);

private:
    bool m_carregada = false;
};

} // namespace relations
