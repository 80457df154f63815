/*
 * Drives USB serial converters through libftdi1 behind the UsbBackend interface, and sends the FT_
 * functions to whichever backend is current. A handle is a pointer to an FtdiDevice, created by
 * OpenEx and destroyed by Close. Input takes two steps: Fetch moves bytes from the converter into
 * the pending buffer, and Read hands them out from there, which lets GetQueueStatus count bytes
 * without consuming them.
 */
#include <libftdi1/ftdi.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/UsbDevice.h"

namespace tolvex {
namespace {

// One opened converter: the libftdi context and the bytes already fetched
// from the device but not yet taken by a read.
struct FtdiDevice {
    ftdi_context* ctx = nullptr;
    // Oldest byte first: Fetch appends at the end and Read takes from the front.
    std::vector<unsigned char> pending;
};

// The cast checks nothing, so a handle must come from this backend's OpenEx and not yet be closed;
// the callers reject null beforehand.
FtdiDevice* Dev(FtHandle h) { return static_cast<FtdiDevice*>(h); }

class FtdiBackend final : public UsbBackend {
public:
    FtStatus OpenEx(const char* arg, uint32_t flags, FtHandle* handle) override {
        // Opening by description is the one way supported; any other flag is refused before the
        // handle is touched.
        if (!handle || !arg || flags != FtOpenByDescription) return FtInvalidParameter;
        *handle = nullptr;
        ftdi_context* ctx = ftdi_new();
        if (!ctx) return FtInsufficientResources;
        ftdi_device_list* list = nullptr;
        FtStatus status = FtDeviceNotFound;
        // Vendor and product 0: every converter of the usual identities.
        if (ftdi_usb_find_all(ctx, &list, 0, 0) > 0) {
            for (ftdi_device_list* d = list; d; d = d->next) {
                char description[128] = {};
                // A converter whose strings cannot be read is passed over, so it does not stop the
                // search for the wanted one.
                if (ftdi_usb_get_strings(ctx, d->dev, nullptr, 0, description, sizeof description, nullptr, 0) < 0)
                    continue;
                if (std::strcmp(description, arg) != 0) continue;
                // The first exact match ends the search even when it fails to open, which is how
                // FtDeviceNotOpened is told apart from FtDeviceNotFound.
                status = ftdi_usb_open_dev(ctx, d->dev) == 0 ? FtOk : FtDeviceNotOpened;
                break;
            }
        }
        // The list holds the device entries that the open call uses, so it is freed only after the
        // search.
        if (list) ftdi_list_free(&list);
        if (status != FtOk) {
            ftdi_free(ctx);
            return status;
        }
        // Answers are short lines: hand them on without the default 16 ms gathering.
        ftdi_set_latency_timer(ctx, 2);
        *handle = new FtdiDevice{ctx, {}};
        return FtOk;
    }

    FtStatus SetBaudRate(FtHandle h, uint32_t baud) override {
        if (!h) return FtInvalidHandle;
        return ftdi_set_baudrate(Dev(h)->ctx, static_cast<int>(baud)) == 0 ? FtOk : FtIoError;
    }

    FtStatus SetDataCharacteristics(FtHandle h, uint8_t bits, uint8_t stopBits, uint8_t parity) override {
        if (!h) return FtInvalidHandle;
        // Checked before the casts below: libftdi's parity values run from 0 to 4 in the same
        // order, so the number can be passed straight on.
        if ((bits != 7 && bits != 8) || stopBits > 2 || parity > 4) return FtInvalidParameter;
        // Stop bits given as 0 one, 1 one and a half, 2 two; parity 0 none .. 4 space.
        auto sb = stopBits == 0 ? STOP_BIT_1 : stopBits == 1 ? STOP_BIT_15 : STOP_BIT_2;
        int r = ftdi_set_line_property(Dev(h)->ctx, bits == 7 ? BITS_7 : BITS_8, sb,
                                       static_cast<ftdi_parity_type>(parity));
        return r == 0 ? FtOk : FtIoError;
    }

    FtStatus SetFlowControl(FtHandle h, uint16_t flow, uint8_t xon, uint8_t xoff) override {
        if (!h) return FtInvalidHandle;
        // Zero turns flow control off; any other value selects XON/XOFF with the two given
        // characters.
        int r = flow == 0 ? ftdi_setflowctrl(Dev(h)->ctx, SIO_DISABLE_FLOW_CTRL)
                          : ftdi_setflowctrl_xonxoff(Dev(h)->ctx, xon, xoff);
        return r == 0 ? FtOk : FtIoError;
    }

    FtStatus Write(FtHandle h, const void* data, uint32_t size, uint32_t* written) override {
        if (!h) return FtInvalidHandle;
        int n = ftdi_write_data(Dev(h)->ctx, static_cast<const unsigned char*>(data), static_cast<int>(size));
        if (n < 0) return FtIoError;
        if (written) *written = static_cast<uint32_t>(n);
        return FtOk;
    }

    FtStatus GetQueueStatus(FtHandle h, uint32_t* waiting) override {
        if (!h) return FtInvalidHandle;
        FtdiDevice* d = Dev(h);
        // Fetches first, so the count covers both the bytes left from earlier and those that have
        // just arrived.
        if (!Fetch(d)) return FtIoError;
        if (waiting) *waiting = static_cast<uint32_t>(d->pending.size());
        return FtOk;
    }

    FtStatus Read(FtHandle h, void* data, uint32_t size, uint32_t* read) override {
        if (!h) return FtInvalidHandle;
        FtdiDevice* d = Dev(h);
        // The device is asked only when the buffer cannot fill the request. With 3 bytes pending
        // and 6 wanted, a fetch that brings 5 makes 8: 6 are returned and 2 stay for the next
        // read. If still too few are there, the read is short and succeeds.
        if (d->pending.size() < size && !Fetch(d)) return FtIoError;
        uint32_t n = std::min<uint32_t>(size, static_cast<uint32_t>(d->pending.size()));
        std::memcpy(data, d->pending.data(), n);
        d->pending.erase(d->pending.begin(), d->pending.begin() + n);
        if (read) *read = n;
        return FtOk;
    }

    FtStatus Close(FtHandle h) override {
        if (!h) return FtInvalidHandle;
        FtdiDevice* d = Dev(h);
        // The USB side is closed while its context still exists. The handle is gone afterwards
        // even when FtIoError is returned, so it must not be closed again.
        int r = ftdi_usb_close(d->ctx);
        ftdi_free(d->ctx);
        delete d;
        return r == 0 ? FtOk : FtIoError;
    }

private:
    // Moves what the device has received into the pending bytes.
    static bool Fetch(FtdiDevice* d) {
        unsigned char buffer[4096];
        // Takes at most 4096 bytes a call; zero means nothing was waiting and counts as success.
        int n = ftdi_read_data(d->ctx, buffer, sizeof buffer);
        if (n < 0) return false;
        d->pending.insert(d->pending.end(), buffer, buffer + n);
        return true;
    }
};

FtdiBackend ftdiBackend;
// Not owned: an installed backend must outlive its use here.
UsbBackend* backend = &ftdiBackend;

}  // namespace

// Handles are not converted on a switch, so one opened through the former backend must not be used
// through the new one.
void SetUsbBackend(UsbBackend* b) { backend = b ? b : &ftdiBackend; }

FtStatus FT_OpenEx(const char* arg, uint32_t flags, FtHandle* handle) { return backend->OpenEx(arg, flags, handle); }
FtStatus FT_SetBaudRate(FtHandle h, uint32_t baud) { return backend->SetBaudRate(h, baud); }
FtStatus FT_SetDataCharacteristics(FtHandle h, uint8_t bits, uint8_t stopBits, uint8_t parity) {
    return backend->SetDataCharacteristics(h, bits, stopBits, parity);
}
FtStatus FT_SetFlowControl(FtHandle h, uint16_t flow, uint8_t xon, uint8_t xoff) {
    return backend->SetFlowControl(h, flow, xon, xoff);
}
FtStatus FT_Write(FtHandle h, const void* data, uint32_t size, uint32_t* written) {
    return backend->Write(h, data, size, written);
}
FtStatus FT_GetQueueStatus(FtHandle h, uint32_t* waiting) { return backend->GetQueueStatus(h, waiting); }
FtStatus FT_Read(FtHandle h, void* data, uint32_t size, uint32_t* read) { return backend->Read(h, data, size, read); }
FtStatus FT_Close(FtHandle h) { return backend->Close(h); }

}  // namespace tolvex
