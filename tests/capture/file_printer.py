"""A PostScript printer in the Wine prefix whose jobs go to a file, made the default."""

import struct

APD_COPY_NEW_FILES, APD_COPY_FROM_DIRECTORY = 0x08, 0x10
DRIVER_NAME = "Capture Test PostScript"

PPD = """*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "CAPTEST.PPD"
*Manufacturer: "Test"
*ModelName: "Capture Test PostScript"
*NickName: "Capture Test PostScript"
*ShortNickName: "Capture Test PostScript"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: True
*DefaultColorSpace: RGB
*DefaultResolution: 300dpi
*DefaultPageSize: Letter
*PageSize Letter/Letter: "<</PageSize[612 792]/ImagingBBox null>>setpagedevice"
*DefaultImageableArea: Letter
*ImageableArea Letter/Letter: "0 0 612 792"
*DefaultPaperDimension: Letter
*PaperDimension Letter/Letter: "612 792"
"""


def add_file_printer(desktop, name, output):
    """Jobs for the printer `name` arrive as PostScript in the host file `output`."""
    probe = desktop.probe
    folder = desktop.new_folder()
    (folder / "captest.ppd").write_text(PPD)
    system = "C:\\windows\\system32\\"
    driver = struct.pack(
        "<I9I",
        3,
        probe.store(DRIVER_NAME),
        0,
        probe.store(system + "wineps.drv"),
        probe.store(desktop.windows_path(folder / "captest.ppd")),
        probe.store(system + "wineps.drv"),
        0,
        0,
        0,
        0,
    )
    flags = APD_COPY_NEW_FILES | APD_COPY_FROM_DIRECTORY
    assert probe.call("winspool.drv", "AddPrinterDriverExA", 0, 3, driver, flags), probe.last_error
    info = struct.pack(
        "<13I8I",
        0,
        probe.store(name),
        0,
        probe.store(desktop.windows_path(output)),
        probe.store(DRIVER_NAME),
        0,
        0,
        0,
        0,
        probe.store("WinPrint"),
        probe.store("RAW"),
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        0,
    )
    printer = probe.call("winspool.drv", "AddPrinterA", 0, 2, info)
    assert printer, probe.last_error
    probe.call("winspool.drv", "ClosePrinter", printer)
    assert probe.call("winspool.drv", "SetDefaultPrinterA", name), probe.last_error
