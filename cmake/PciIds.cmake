# kit_pci_ids(<var>)
#   sets <var> to the PCI ID list that the diagnostics' PCI device names are generated from
#   (the cache variable KIT_PCI_IDS, by default the list that the package pci.ids installs).
#   A missing list stops the configuration with a message that says what to install, so
#   that the table of device names never shrinks unnoticed.
set(KIT_PCI_IDS /usr/share/misc/pci.ids CACHE FILEPATH
    "The PCI ID list that the diagnostics' PCI device names are generated from")

function(kit_pci_ids var)
  if(NOT EXISTS "${KIT_PCI_IDS}" OR IS_DIRECTORY "${KIT_PCI_IDS}")
    message(FATAL_ERROR "The PCI ID list ${KIT_PCI_IDS} is missing: praxotek's PCI device "
      "names are generated from it. Install the package pci.ids (scripts/setup does), or "
      "set KIT_PCI_IDS to the list's path.")
  endif()
  set(${var} "${KIT_PCI_IDS}" PARENT_SCOPE)
endfunction()
