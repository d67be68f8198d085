#pragma once
// The unpaid vouchers (tipo "VALE") or instalments (any other tipo) due
// between two dates, with each customer's mobile phone, a peso and a dollar
// total, and the printout. Lists only when asked ("Mostrar", the order box).

#include "listings/debts/VentanaCuotasValesFechas.h"

#include <QCheckBox>
#include <QPointer>

class frmListadoDeudasFechas : public VentanaCuotasValesFechas {
public:
    frmListadoDeudasFechas();

    // The rows of the last listing: what "Imprimir" prints.
    int fila = 0;

    QPointer<QCheckBox> Check1;   // "Orden Albético": a click lists again in its order

    void cmdMostrar_Click() override;

protected:
    void buildExtra() override;
    void onLoad() override;
    int filasListadas() const override { return fila; }
};
