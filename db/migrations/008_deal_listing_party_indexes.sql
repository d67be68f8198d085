-- Indexes of the listings by reseller, notary office and transfer agent: each
-- with the deal date, so one of them reads only its own deals, in date order.

CREATE INDEX IF NOT EXISTS IxNegociosRevendedorFecha ON Negocios (Revendedor, Fecha);
CREATE INDEX IF NOT EXISTS IxNegociosEscribaniaFecha ON Negocios (Escribania, Fecha);
CREATE INDEX IF NOT EXISTS IxNegociosTrasladoFecha ON Negocios (Traslado, Fecha)
