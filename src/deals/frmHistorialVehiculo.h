#pragma once
// "Historial del Vehículo": every deal whose register number holds the typed
// text, newest first, with the vehicle's make, model, year and plate from the
// newest; "Detalles" opens the selected deal in the deal window.

#include "platform/FlexGrid.h"
#include "platform/Form.h"
#include "platform/Listing.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

class frmHistorialVehiculo : public platform::Form {
public:
    frmHistorialVehiculo();

    QPointer<QLineEdit> Text1;   // "Padrón :"
    QPointer<QLineEdit> Text2;   // "Marca : "
    QPointer<QLineEdit> Text3;   // "Modelo : "
    QPointer<QLineEdit> Text4;   // "Año : "
    QPointer<QLineEdit> Text5;   // "Matrícula : "
    QPointer<platform::FlexGrid> MSFlexGrid1;
    QPointer<QPushButton> Command1;   // "Detalles"
    platform::Listing listado;

    void Text1_Enter();
    void Command1_Click();

protected:
    void build() override;
};
