#pragma once
// The voucher payments (tipo "VALE COBRADO") or instalment payments (any other
// tipo) made between two dates, oldest first, with a peso and a dollar total,
// and the printout. Lists only when asked ("Mostrar").

#include "platform/FlexGrid.h"
#include "platform/Form.h"
#include "platform/Listing.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QString>

class frmListadoCVCobrados : public platform::Form {
public:
    frmListadoCVCobrados();

    // Set by the opener: "VALE COBRADO" lists voucher payments, anything else instalment payments.
    QString tipo;
    // The date picker writes into txtFechaIni when true, else into txtFechaFin.
    bool caja1 = false;

    QPointer<QLineEdit> txtFechaIni;
    QPointer<QLineEdit> txtFechaFin;
    QPointer<QPushButton> cmdCalendario;
    QPointer<QPushButton> cmdMostrar;
    QPointer<platform::FlexGrid> MSFlexGrid1;
    QPointer<QLineEdit> Text3;             // peso total
    QPointer<QLabel> Label4;               // set by the opener
    QPointer<QLineEdit> Text4;             // dollar total
    QPointer<QLabel> Label5;               // set by the opener
    QPointer<QPushButton> Command1;        // "Imprimir"
    QPointer<QAction> mnuSalir;

    // fila: the next row to fill, handed to the printer.
    platform::Listing listado;

    void cmdMostrar_Click();
    void Command1_Click();

protected:
    void build() override;
    void onLoad() override;

private:
    bool listadoEnApertura_ = false;
};
