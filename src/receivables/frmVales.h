#pragma once
// The voucher window "Ingreso de Vales": the unpaid vouchers of the customer in
// Text1, entry of one voucher and deletion of the selected one. Opened by the
// "Vales" buttons of the deal and refinancing windows (see VentanaDocumentos).

#include "receivables/VentanaDocumentos.h"

class frmVales : public VentanaDocumentos {
public:
    frmVales();

    QPushButton* Command2() const { return eliminar_; }   // "Eliminar"
    void Command2_Click() { Eliminar_Click(); }

protected:
    void ingresar(const QString& cliente, const QString& nombre, const QString& monto, const QString& vencimiento,
                  const QString& moneda) override;
    qint64 eliminar(const QString& cliente, const QString& vencimiento, const QString& monto, qint64 id) override;
};
