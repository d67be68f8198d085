#pragma once
// The unpaid vouchers (tipo "VALE") or instalments (any other tipo) due
// between two dates, with each customer's mobile phone, a peso and a dollar
// total, and the printout. Lists only when asked ("Mostrar", the order box).

#include "platform/FlexGrid.h"
#include "platform/Form.h"
#include "platform/Listing.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QString>

class frmListadoDeudasFechas : public platform::Form {
public:
    frmListadoDeudasFechas();

    // Set by the opener: "VALE" lists Vales, anything else Cuotas.
    QString tipo;
    // The date picker writes into txtFechaIni when true, else into txtFechaFin.
    bool caja1 = false;
    // The rows of the last listing: what "Imprimir" prints.
    int fila = 0;

    QPointer<QLineEdit> txtFechaIni;
    QPointer<QLineEdit> txtFechaFin;
    QPointer<QPushButton> cmdCalendario;
    QPointer<QPushButton> cmdMostrar;
    QPointer<QCheckBox> Check1;            // "Orden Albético"
    QPointer<platform::FlexGrid> MSFlexGrid1;
    QPointer<QLineEdit> Text3;             // peso total
    QPointer<QLabel> Label4;               // set by the opener
    QPointer<QLineEdit> Text4;             // dollar total
    QPointer<QLabel> Label5;               // set by the opener
    QPointer<QPushButton> Command1;        // "Imprimir"
    QPointer<QAction> mnuSalir;

    platform::Listing listado;

    void cmdMostrar_Click();
    void Command1_Click();

protected:
    void build() override;
    void onLoad() override;

private:
    // A listing ran since the window was opened.
    bool listadoEnApertura_ = false;
};
