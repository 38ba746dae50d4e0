# Run as `cmake -DKIT_PCI_IDS=<a path that does not exist> -P PciIdsMissing.cmake`: the
# configuration step that needs the PCI ID list stops with its message.
include(${CMAKE_CURRENT_LIST_DIR}/../PciIds.cmake)
kit_pci_ids(list)
message(STATUS "the PCI ID list was taken: ${list}")
