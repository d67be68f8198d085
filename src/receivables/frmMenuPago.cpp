/*
 * Builds the payment-type chooser and writes each choice straight into the debt window's acuenta
 * flag the moment an option is clicked, not when "Aceptar" is pressed. onLoad checks "Pago Total"
 * and then calls its handler directly. It has to, because setChecked emits no clicked signal, so
 * without that call the flag left by an earlier opening would stay in force.
 */
#include "receivables/frmMenuPago.h"

#include "platform/Appearance.h"
#include "receivables/frmDeudaCliente.h"

void frmMenuPago::build()
{
    using platform::control;
    setCaption(QStringLiteral("Forma de Pago"));
    setBorder(platform::Border::FixedSingle);
    setClientSize(4560, 2640);
    setBaseFont(platform::designFont(QStringLiteral("Calibri"), 9.75));
    QWidget* w = client();

    Label1 = control<QLabel>(w, QStringLiteral("Label1"), 240, 180, 4080, 375);
    Label1->setText(QStringLiteral("Selecione la forma de pago :"));
    Label1->setFont(platform::designFont(QStringLiteral("Calibri"), 12, platform::Bold));
    Option1 = control<QRadioButton>(w, QStringLiteral("Option1"), 480, 720, 3000, 375);
    Option1->setText(QStringLiteral("Pago Total"));
    Option2 = control<QRadioButton>(w, QStringLiteral("Option2"), 480, 1140, 3000, 375);
    Option2->setText(QStringLiteral("Pago a Cuenta"));
    Command1 = control<QPushButton>(w, QStringLiteral("Command1"), 2280, 1800, 2040, 495);
    Command1->setText(QStringLiteral("Aceptar"));
    Command1->setAutoDefault(false);
    Command1->setFont(platform::designFont(QStringLiteral("Calibri"), 11.25, platform::Bold));
    QWidget::setTabOrder(Option1, Option2);
    QWidget::setTabOrder(Option2, Command1);

    QWidget* ctx = window();
    QObject::connect(Option1, &QRadioButton::clicked, ctx, [this] { Option1_Click(); });
    QObject::connect(Option2, &QRadioButton::clicked, ctx, [this] { Option2_Click(); });
    QObject::connect(Command1, &QPushButton::clicked, ctx, [this] { Command1_Click(); });
}

void frmMenuPago::onLoad()
{
    // "Pago Total" takes the focus first, and with it the choice.
    Option1->setChecked(true);
    Option1->setFocus();
    // Sets acuenta to false, matching the option just checked.
    Option1_Click();
}

void frmMenuPago::Option1_Click()
{
    platform::form<frmDeudaCliente>().acuenta = false;
}

void frmMenuPago::Option2_Click()
{
    // True means a payment on account; Option1_Click sets false for payment in full.
    platform::form<frmDeudaCliente>().acuenta = true;
}

void frmMenuPago::Command1_Click()
{
    // Closing is all "Aceptar" does, because the last option click has already stored the choice.
    unload();
}
