-- Indexes of the debtor and defaulter listings: the unpaid instalments and
-- vouchers are read from one index each, without visiting their rows, and a
-- customer's newest payment is found at the end of his entries.

CREATE INDEX IF NOT EXISTS IxCuotasImpagas ON Cuotas (Pago, Cliente, Moneda, Vencimiento, Monto);
CREATE INDEX IF NOT EXISTS IxValesImpagos ON Vales (Pago, Cliente, Moneda, Vencimiento, Monto);
CREATE INDEX IF NOT EXISTS IxPagosClienteUltimo ON PagosCliente (IdCliente, FechaPago);
