#pragma once
// The voucher payments (tipo "VALE COBRADO") or instalment payments (any other
// tipo) made between two dates, oldest first, with a peso and a dollar total,
// and the printout. Lists only when asked ("Mostrar").

#include "listings/debts/VentanaCuotasValesFechas.h"

class frmListadoCVCobrados : public VentanaCuotasValesFechas {
public:
    frmListadoCVCobrados();

    void cmdMostrar_Click() override;

protected:
    // The listing's fila, the next row to fill: the listed rows and one empty row.
    int filasListadas() const override { return listado.printRows(true); }
};
