# The products of the tree, one row each. Nothing else names a product: the
# program's identity, its icons, desktop entry, metainfo, manual, package and
# Windows resources are all made from its row.
#
#   key          what `produto` answers, and the role of the servers it opens
#   NAME         the display name: window titles, About, menus, the package
#   COLOUR       the accent of its start page and of its icons' symbol
#   PROGRAM      the executable's name, which is also the package's
#   KIND_EN/_PT  what its servers are, for the descriptions
#   KEYWORDS_EN/_PT  the desktop entry's search words
#
# The identifier (data directory, application id, X11 class, desktop entry)
# is br.com.orvane.<key>; the icons are native/icons-<key>/.
set(ORVANE_ALL_PRODUCTS)
macro(orvane_product key)
  cmake_parse_arguments(row "" "NAME;COLOUR;PROGRAM;KIND_EN;KIND_PT;KEYWORDS_EN;KEYWORDS_PT" "" ${ARGN})
  foreach(field IN ITEMS NAME COLOUR PROGRAM KIND_EN KIND_PT KEYWORDS_EN KEYWORDS_PT)
    if(NOT DEFINED row_${field})
      message(FATAL_ERROR "the product ${key} has no ${field}")
    endif()
    set(ORVANE_PRODUCT_${key}_${field} "${row_${field}}")
  endforeach()
  list(APPEND ORVANE_ALL_PRODUCTS ${key})
endmacro()

orvane_product(playout NAME "Orvane Playout" COLOUR "#22a64d" PROGRAM orvane
  KIND_EN "broadcast" KIND_PT "de exibição"
  KEYWORDS_EN "playout;broadcast;server;" KEYWORDS_PT "playout;exibição;servidor;")
orvane_product(ingest NAME "Orvane Ingest" COLOUR "#d83c41" PROGRAM orvane-ingest
  KIND_EN "recording" KIND_PT "de gravação"
  KEYWORDS_EN "ingest;recording;server;" KEYWORDS_PT "ingest;gravação;servidor;")
orvane_product(gc NAME "Orvane GC" COLOUR "#d98c1a" PROGRAM orvane-gc
  KIND_EN "graphics" KIND_PT "de grafismo"
  KEYWORDS_EN "gc;graphics;lower third;server;" KEYWORDS_PT "gc;grafismo;caracteres;servidor;")
orvane_product(mam NAME "Orvane MAM" COLOUR "#2f6fd0" PROGRAM orvane-mam
  KIND_EN "media archive" KIND_PT "de acervo"
  KEYWORDS_EN "mam;media;archive;server;" KEYWORDS_PT "mam;mídia;acervo;servidor;")

# The logos every build's start page carries; a product whose logo is not
# among them carries its own as well.
set(ORVANE_SHARED_LOGOS playout ingest gc)

# Sets, in the caller's scope, the PRODUCT_* variables of `key` that the
# templates of the tree use (@PRODUCT_NAME@ and so on), derived ones included.
function(orvane_use_product key)
  if(NOT key IN_LIST ORVANE_ALL_PRODUCTS)
    message(FATAL_ERROR "no product ${key}: the products are ${ORVANE_ALL_PRODUCTS}")
  endif()
  set(PRODUCT_KEY ${key} PARENT_SCOPE)
  foreach(field IN ITEMS NAME COLOUR PROGRAM KIND_EN KIND_PT KEYWORDS_EN KEYWORDS_PT)
    set(PRODUCT_${field} "${ORVANE_PRODUCT_${key}_${field}}" PARENT_SCOPE)
  endforeach()
  set(identifier br.com.orvane.${key})
  string(REPLACE "." "/" resource_path "/${identifier}/icons")
  string(TOUPPER ${ORVANE_PRODUCT_${key}_PROGRAM} program_upper)
  set(logos ${ORVANE_SHARED_LOGOS} ${key})
  list(REMOVE_DUPLICATES logos)
  list(TRANSFORM logos PREPEND "marcas/logo-")
  list(TRANSFORM logos APPEND ".png")
  set(PRODUCT_IDENTIFIER ${identifier} PARENT_SCOPE)
  set(PRODUCT_ICON_RESOURCE_PATH ${resource_path} PARENT_SCOPE)
  set(PRODUCT_PROGRAM_UPPER ${program_upper} PARENT_SCOPE)
  set(PRODUCT_ICONS_DIR ${orvane_SOURCE_DIR}/icons-${key} PARENT_SCOPE)
  # The start page's script modules are every product's.
  file(GLOB modules RELATIVE ${orvane_SOURCE_DIR}/../inicio CONFIGURE_DEPENDS
       ${orvane_SOURCE_DIR}/../inicio/*.mjs)
  set(PRODUCT_ASSETS index.html ${modules} ${logos} PARENT_SCOPE)
  set(PRODUCT_DIR ${CMAKE_BINARY_DIR}/products/${key} PARENT_SCOPE)
endfunction()

# The products this tree builds: one key, or `all`.
set(ORVANE_PRODUCT playout CACHE STRING "Product to build: playout, ingest, gc, mam or all")
set_property(CACHE ORVANE_PRODUCT PROPERTY STRINGS ${ORVANE_ALL_PRODUCTS} all)
if(ORVANE_PRODUCT STREQUAL "all")
  set(ORVANE_PRODUCTS ${ORVANE_ALL_PRODUCTS})
elseif(ORVANE_PRODUCT IN_LIST ORVANE_ALL_PRODUCTS)
  set(ORVANE_PRODUCTS ${ORVANE_PRODUCT})
else()
  message(FATAL_ERROR "ORVANE_PRODUCT is ${ORVANE_PRODUCT}: one of ${ORVANE_ALL_PRODUCTS} or all")
endif()
# The product whose program the tests of the whole program run, and whose
# unit the C++ tests link.
if(playout IN_LIST ORVANE_PRODUCTS)
  set(ORVANE_DEFAULT_PRODUCT playout)
else()
  list(GET ORVANE_PRODUCTS 0 ORVANE_DEFAULT_PRODUCT)
endif()
