#pragma once
// The instalment window "Ingreso de Cuotas": the unpaid instalments of the
// customer in Text1, entry of one instalment, a run of monthly instalments
// ("Generar") and deletion of the selected one. Opened by the "Cuotas" buttons
// of the deal and refinancing windows (see VentanaDocumentos).
//
// "Generar" writes Text4 instalments of the whole amount in Text11, due one,
// two, ... months after the date in Text3, each counted from that date (a day
// the month lacks becomes its last day: 31/1 gives 28/2, 31/3, 30/4), all in
// one transaction. A count whose last due date would fall after the year 9999
// is refused like any bad input, before anything is written.

#include "receivables/VentanaDocumentos.h"

class frmCuotas : public VentanaDocumentos {
public:
    frmCuotas();

    QPointer<QLineEdit> Text4;         // "Generar cuotas : "
    QPointer<QPushButton> Command2;    // "Generar"
    QPushButton* Command3() const { return eliminar_; }   // "Eliminar"

    void Command2_Click();   // "Generar"
    void Command3_Click() { Eliminar_Click(); }

protected:
    void buildExtra(int top) override;
    void ingresar(const QString& cliente, const QString& nombre, const QString& monto, const QString& vencimiento,
                  const QString& moneda) override;
    qint64 eliminar(const QString& cliente, const QString& vencimiento, const QString& monto, qint64 id) override;
};
