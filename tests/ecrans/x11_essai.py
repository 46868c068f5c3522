"""What the real-window check does to the X server, as a user would: clicks, keys, another
window taking the focus, and what it reads back from the screen.

Usage: x11_essai.py COMMANDE ARGUMENTS...
  clic X Y [BOUTON]         a click of the left button (or 2: the middle, 3: the right) at
                            (X, Y) of the screen
  glisser X1 Y1 X2 Y2       the left button pressed at (X1, Y1), moved to (X2, Y2), released
  touches T...              keys by their X names: "b" pressed and released, "+Right" pressed,
                            "-Right" released
  fenetre                   maps a small window of its own and gives it the focus; prints "focus"
                            once it has it, then stays until it is killed
  joueur X Y                the mean column, from X, of the player's green in the two bottom rows
                            of the level picture whose corner is (X, Y); -1 when it is not there
  empreinte X Y L H         a digest of the pixels of that rectangle of the screen
  cadre R G B               the smallest rectangle "X Y L H" holding every pixel of exactly
                            that colour on the screen; nothing when there is none
"""
import ctypes
import hashlib
import sys
import time

x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
xtest = ctypes.cdll.LoadLibrary("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XStringToKeysym.restype = ctypes.c_ulong
x11.XCreateSimpleWindow.restype = ctypes.c_ulong
x11.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                    ctypes.c_uint, ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong,
                                    ctypes.c_ulong]
x11.XGetImage.restype = ctypes.c_void_p
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                          ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int)]


# A window that vanishes between two requests is no reason to end.
GestionnaireErreurs = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
ignorer = GestionnaireErreurs(lambda ecran, erreur: 0)
x11.XSetErrorHandler(ignorer)

ecran = ctypes.c_void_p(x11.XOpenDisplay(None))
if not ecran.value:
    sys.exit("no X display")
racine = x11.XDefaultRootWindow(ecran)


def lire_ecran(x, y, largeur, hauteur):
    """The bytes of the rectangle of a 24-bit screen: its rows, and the width of one pixel."""
    adresse = x11.XGetImage(ecran, racine, x, y, largeur, hauteur, 0xFFFFFFFF, 2)
    if not adresse:
        sys.exit("cannot read the screen")
    image = XImage.from_address(adresse)
    octets = ctypes.string_at(image.data, image.bytes_per_line * image.height)
    return octets, image.bytes_per_line, image.bits_per_pixel // 8


def pixels(x, y, largeur, hauteur):
    """The rectangle as rows of (r, g, b)."""
    octets, ligne, pas = lire_ecran(x, y, largeur, hauteur)
    return [[(octets[l * ligne + c * pas + 2], octets[l * ligne + c * pas + 1],
              octets[l * ligne + c * pas]) for c in range(largeur)] for l in range(hauteur)]


def touche(nom, appui):
    code = x11.XKeysymToKeycode(ecran, ctypes.c_ulong(x11.XStringToKeysym(nom.encode())))
    if code == 0:
        sys.exit("unknown key " + nom)
    xtest.XTestFakeKeyEvent(ecran, code, appui, 0)
    x11.XSync(ecran, False)


def fenetre():
    propre = x11.XCreateSimpleWindow(ecran, racine, 40, 40, 120, 80, 1, 0, 0xFFFFFF)
    x11.XStoreName(ecran, ctypes.c_ulong(propre), b"autre")
    x11.XMapRaised(ecran, ctypes.c_ulong(propre))
    x11.XSync(ecran, False)
    focus = ctypes.c_ulong()
    retour = ctypes.c_int()
    for _ in range(250):
        x11.XSetInputFocus(ecran, ctypes.c_ulong(propre), 2, 0)
        x11.XSync(ecran, False)
        x11.XGetInputFocus(ecran, ctypes.byref(focus), ctypes.byref(retour))
        if focus.value == propre:
            print("focus", flush=True)
            break
        time.sleep(0.02)
    else:
        sys.exit("the window did not get the focus")
    while True:
        time.sleep(1)


def cadre(r, g, b):
    largeur = x11.XDisplayWidth(ecran, 0)
    hauteur = x11.XDisplayHeight(ecran, 0)
    octets, ligne, pas = lire_ecran(0, 0, largeur, hauteur)
    motif = bytes((b, g, r))
    xs, ys = [], []
    for l in range(hauteur):
        rangee = octets[l * ligne:l * ligne + largeur * pas]
        debut = rangee.find(motif)
        while debut >= 0 and debut % pas != 0:
            debut = rangee.find(motif, debut + 1)
        if debut < 0:
            continue
        fin = rangee.rfind(motif)
        while fin >= 0 and fin % pas != 0:
            fin = rangee.rfind(motif, 0, fin + len(motif) - 1)
        xs += [debut // pas, fin // pas]
        ys.append(l)
    if xs:
        print(min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1)


def principal(arguments):
    commande = arguments[0]
    if commande == "clic":
        xtest.XTestFakeMotionEvent(ecran, -1, int(arguments[1]), int(arguments[2]), 0)
        bouton = int(arguments[3]) if len(arguments) > 3 else 1
        xtest.XTestFakeButtonEvent(ecran, bouton, True, 0)
        xtest.XTestFakeButtonEvent(ecran, bouton, False, 0)
        x11.XSync(ecran, False)
    elif commande == "glisser":
        x1, y1, x2, y2 = (int(a) for a in arguments[1:5])
        xtest.XTestFakeMotionEvent(ecran, -1, x1, y1, 0)
        xtest.XTestFakeButtonEvent(ecran, 1, True, 0)
        x11.XSync(ecran, False)
        # A few steps on the way, as a hand moves, each seen by the program.
        for k in range(1, 9):
            time.sleep(0.02)
            xtest.XTestFakeMotionEvent(ecran, -1, x1 + (x2 - x1) * k // 8,
                                       y1 + (y2 - y1) * k // 8, 0)
            x11.XSync(ecran, False)
        time.sleep(0.05)
        xtest.XTestFakeButtonEvent(ecran, 1, False, 0)
        x11.XSync(ecran, False)
    elif commande == "touches":
        for nom in arguments[1:]:
            if nom[0] in "+-" and len(nom) > 1:
                touche(nom[1:], nom[0] == "+")
            else:
                touche(nom, True)
                touche(nom, False)
    elif commande == "fenetre":
        fenetre()
    elif commande == "joueur":
        x, y = int(arguments[1]), int(arguments[2])
        colonnes = [c for ligne in pixels(x, y + 400, 800, 80)
                    for c, (r, g, b) in enumerate(ligne) if g > 140 and r < 120 and b < 120]
        print(sum(colonnes) // len(colonnes) if colonnes else -1)
    elif commande == "empreinte":
        octets, _, _ = lire_ecran(*(int(a) for a in arguments[1:5]))
        print(hashlib.md5(octets).hexdigest())
    elif commande == "cadre":
        cadre(*(int(a) for a in arguments[1:4]))
    else:
        sys.exit("unknown command " + commande)


principal(sys.argv[1:])
