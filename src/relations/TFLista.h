#pragma once

// Pick list over one of the four general court tables, chosen by its mode
// (LISTA: "01" resource sources, "09" extra-budget revenue, "10" extra-budget
// expense, "37" millennium goals). A table whose file is missing is written
// from the module's own rows, so the relation windows find it afterwards.

#include "TFListaBase.h"

namespace relations {

class TFLista : public TFListaBase
{
    Q_OBJECT

public:
    explicit TFLista(QWidget *parent = nullptr);
    ~TFLista() override;

    QString LISTA;

protected:
    void FormShow() override;
    void Pesquisa() override;

};

} // namespace relations
