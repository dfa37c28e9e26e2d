# Writes FILE.sum, the checksum of the precompiled header FILE, which
# ccache reads in place of hashing the whole header for every source file.
file(SHA1 ${FILE} checksum)
file(WRITE ${FILE}.sum "${checksum}\n")
