// The product under test, as the build describes it (build/products.json,
// made from the product table): its key, name, identifier, program, colour
// and embedded files. ORVANE_PRODUCT names it; the build's default otherwise.
import { readFileSync } from 'node:fs'
import path from 'node:path'
import { fileURLToPath } from 'node:url'

const here = path.dirname(fileURLToPath(import.meta.url))
const file = process.env.ORVANE_PRODUCTS_JSON ?? path.resolve(here, '../../../../build/products.json')
const table = JSON.parse(readFileSync(file, 'utf8'))

// Every product of the table, built here or not, by key.
export const products = table.products
export const product = products[process.env.ORVANE_PRODUCT ?? table.default]
if (!product?.built) throw new Error(`${file} has no built product ${process.env.ORVANE_PRODUCT ?? table.default}`)
